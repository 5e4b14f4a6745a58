% test_hostile (list_file, mex_dir): every plug-in of the build's plugin_list.txt, called from
% Octave with inputs no caller should pass (wrong classes, empty, NaN and infinite arguments, odd
% shapes, input counts outside the listed range): each call answers or fails with an error, and
% Octave keeps running. Every .mex file in mex_dir must be listed. Counts are refused under the
% identifiers multiscale:<name>:nargin and :nargout, and a statement call answers in ans.
function test_hostile (list_file, mex_dir)
  [names, mins, maxs, outs] = read_plugin_list (list_file);
  built = dir (fullfile (mex_dir, '*.mex'));
  for k = 1:numel (built)
    [~, name] = fileparts (built(k).name);
    if (~ any (strcmp (name, names)))
      error ('test_hostile: %s.mex is built but not listed in %s', name, list_file);
    end
  end
  firsts = {single(1:8), int32(1:8), true(1, 8), 'abcdefgh', (1:8) + 1i, sparse(1:8), {1, 2}, ...
            struct('a', 1), [], zeros(1, 0), zeros(0, 4), zeros(2, 0), zeros(4, 0), zeros(0, 3), ...
            zeros(0, 9), NaN(1, 8), Inf(8, 8), 1:9, 1:18, rand(4, 4), rand(8, 3)};
  % Shapes whose length is large but which hold no values: an empty result or an error.
  empties = {zeros(2^20, 0), zeros(0, 2^20), zeros(3^12, 0), zeros(0, 3^12)};
  others = {[], NaN, Inf, -Inf, 1e10, -1e10, 0.5, 31, single(1), int8(2), 'x', {1}, ...
            1 + 1i, sparse(2), [1 1] / sqrt(2), 2, 0};
  answered = 0;
  failed = 0;
  for p = 1:numel (names)
    name = names{p};
    if (exist (name) ~= 3)
      error ('test_hostile: %s is listed but no .mex file is on the path', name);
    end
    % Too few or too many inputs are refused.
    refused = [];
    if (mins(p) > 0)
      refused(end+1) = mins(p) - 1;
    end
    if (maxs(p) >= 0)
      refused(end+1) = maxs(p) + 1;
    end
    for count = refused
      try
        args = repmat ({1:4}, 1, count);
        [~] = feval (name, args{:});
        error ('test_hostile: %s accepted %d inputs', name, count);
      catch err
        if (strncmp (err.message, 'test_hostile:', 13))
          rethrow (err);
        end
        if (~ strcmp (err.identifier, ['multiscale:' name ':nargin']))
          error ('test_hostile: %s refused %d inputs under ''%s''', name, count, err.identifier);
        end
      end
    end
    statement_calls (name, max (mins(p), 1), outs(p));
    for i = 1:numel (empties)
      for argument = [0 1 2 5]
        args = [{empties{i}, argument}, repmat({[1 1]}, 1, max (mins(p), 1) - 2)];
        args = args(1:max (mins(p), 1));
        try
          out = feval (name, args{:});
          if (numel (out) ~= 0)
            error ('test_hostile: %s made %d values from a %d x %d input', name, numel (out), ...
                   rows (empties{i}), columns (empties{i}));
          end
        catch err
          if (strncmp (err.message, 'test_hostile:', 13))
            rethrow (err);
          end
        end
      end
    end
    % Any accepted count; up to two beyond the minimum when there is no maximum.
    most = maxs(p);
    if (most < 0)
      most = mins(p) + 2;
    end
    for count = mins(p):most
      for i = 1:numel (firsts)
        for j = 1:numel (others)
          args = [{firsts{i}}, repmat({others{j}}, 1, count - 1)];
          args = args(1:count);
          try
            [~] = feval (name, args{:});
            answered = answered + 1;
          catch
            failed = failed + 1;
          end
        end
      end
    end
  end
  assert (answered > 0 && failed > 0);
  fprintf ('test_hostile: passed (%d plug-ins, %d answered, %d rejected)\n', numel (names), ...
          answered, failed);
end

% More outputs than the plug-in answers (most, 1 but for best_basis) are refused; a call with no
% output answers in ans what a one-output call returns, for at least one of a few inputs (dyadic
% and triadic rows, a triadic pyramid row, a table, a square image, followed by numbers, a cost
% name, a mode name or an image's size), and fails as that call does for the others.
function statement_calls (name, count, most)
  firsts = {[1 -2 3 4 0.5 6 -7 8], [1 -2 3 4 0.5 6 -7 8 9], [1 -2 3 4 0.5 6 -7 8 9 zeros(1, 9)], ...
            mod(reshape(0:23, 8, 3), 5) - 2, mod(reshape(0:15, 4, 4), 5) - 2, [1 2 3 4 0.5 6 7 8]};
  answered = 0;
  for i = 1:numel (firsts)
    for rest = {1, 2, 'entropy', 'symmetric', [2 2]}
      args = [firsts(i), repmat(rest, 1, count - 1)];
      if (i == 1 && isequal (rest{1}, 1))
        try
          outputs = cell (1, most + 1);
          [outputs{:}] = feval (name, args{:});
          error ('test_hostile: %s gave %d outputs', name, most + 1);
        catch err
          if (~ strcmp (err.identifier, ['multiscale:' name ':nargout']))
            error ('test_hostile: %s refused %d outputs under ''%s''', name, most + 1, err.identifier);
          end
        end
      end
      try
        expected = feval (name, args{:});
      catch err
        expected = err.identifier;
      end
      ans = 'no answer';
      try
        feval (name, args{:});
      catch err
        ans = err.identifier;
      end
      if (~ isequal (ans, expected))
        error ('test_hostile: %s answers a statement call otherwise than a one-output call', name);
      end
      answered = answered + ~ ischar (expected);
    end
  end
  if (answered == 0)
    error ('test_hostile: %s answered none of the statement calls', name);
  end
end

% The lines "<name> <family> <min inputs> <max inputs> <max outputs>" of plugin_list.txt.
function [names, mins, maxs, outs] = read_plugin_list (list_file)
  fid = fopen (list_file, 'r');
  if (fid < 0)
    error ('test_hostile: cannot read %s', list_file);
  end
  fields = textscan (fid, '%s %s %d %d %d');
  fclose (fid);
  names = fields{1};
  mins = double (fields{3});
  maxs = double (fields{4});
  outs = double (fields{5});
  if (isempty (names) || numel (mins) ~= numel (names) || numel (maxs) ~= numel (names) ...
      || numel (outs) ~= numel (names))
    error ('test_hostile: %s is empty or malformed', list_file);
  end
end
