## Every plug-in, called from Octave with inputs no caller should pass (wrong classes, empty,
## NaN and infinite arguments, odd shapes): each call answers or fails with an error, and Octave
## keeps running.
function test_hostile ()
  plugins = {"ortho_decompose", 3; "ortho_reconstruct", 3; "planar_decompose", 3;
             "planar_reconstruct", 3; "decimate_coarse", 2; "decimate_detail", 2;
             "interpolate_coarse", 2; "interpolate_detail", 2; "symmetric_decompose", 4;
             "symmetric_reconstruct", 4; "stationary_decompose", 3; "stationary_reconstruct", 2;
             "packet_decompose", 3; "packet_reconstruct", 2; "cospacket_decompose", 3;
             "cospacket_reconstruct", 1; "cosine_type2", 1; "cosine_type3", 1; "sine_type2", 1;
             "sine_type3", 1; "cosine_type4", 1; "pyramid_decompose", 3; "pyramid_reconstruct", 3;
             "nonlinear_triadic_predict", 2; "average_pyramid_decompose", 3;
             "average_pyramid_reconstruct", 3; "linear_triadic_predict", 2};
  firsts = {single(1:8), int32(1:8), true(1, 8), "abcdefgh", (1:8) + 1i, sparse(1:8), {1, 2}, ...
            struct("a", 1), [], zeros(1, 0), zeros(0, 4), NaN(1, 8), Inf(8, 8), 1:9, 1:18, ...
            rand(4, 4), rand(8, 3)};
  others = {[], NaN, Inf, -Inf, 1e10, -1e10, 0.5, 31, single(1), int8(2), "x", {1}, ...
            1 + 1i, sparse(2), [1 1] / sqrt(2), 2, 0};
  answered = 0;
  failed = 0;
  for p = 1:rows (plugins)
    name = plugins{p, 1};
    arity = plugins{p, 2};
    for i = 1:numel (firsts)
      for j = 1:numel (others)
        args = [{firsts{i}}, repmat({others{j}}, 1, arity - 1)];
        try
          [~] = feval (name, args{:});
          answered++;
        catch
          failed++;
        end_try_catch
      endfor
    endfor
  endfor
  assert (answered > 0 && failed > 0);
  printf ("test_hostile: passed (%d answered, %d rejected)\n", answered, failed);
endfunction
