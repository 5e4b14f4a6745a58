## The %! blocks of the filter bank's functions, against the real .mex files.
function test_filter_bank ()
  for name = {"orthonormal_filter", "biorthogonal_filter"}
    if (! test (name{1}, "quiet"))
      error ("test_filter_bank: %s failed its tests", name{1});
    endif
  endfor
endfunction
