% run_function_tests (index)
% run_function_tests (name1, name2, ...)
%
% Runs the %! blocks of every function an Octave package INDEX lists, or of the functions named,
% and fails (an error, so octave exits non-zero) if any block fails, a function has no help or
% no tests, or a function documented as compiled runs its .m help file instead of its .mex.
% index is the path of an INDEX file, or the name of an installed package whose INDEX is read.
function run_function_tests (varargin)
  if (nargin == 1 && is_index (varargin{1}))
    names = index_functions (index_file (varargin{1}));
  else
    names = varargin;
  end
  failed = {};
  passed = 0;
  for k = 1:numel (names)
    name = names{k};
    problem = check_function (name);
    if (isempty (problem))
      passed = passed + 1;
    else
      failed{end+1} = sprintf ('%s: %s', name, problem);
    end
  end
  fprintf ('%d passed, %d failed\n', passed, numel (failed));
  if (~ isempty (failed))
    error ('run_function_tests: failures\n  %s', strjoin (failed, [char(10) '  ']));
  end
end

% An INDEX file's path, or the name of an installed package; anything else names a function.
function yes = is_index (arg)
  yes = ~ isempty (regexp (arg, 'INDEX$', 'once')) || is_package (arg);
end

% With one output pkg ("list") gives the local and the global packages together.
function yes = is_package (name)
  yes = any (cellfun (@(p) strcmp (p.name, name), pkg ('list')));
end

function index = index_file (arg)
  index = arg;
  if (isempty (regexp (arg, 'INDEX$', 'once')))
    packages = pkg ('list');
    package = packages{cellfun (@(p) strcmp (p.name, arg), packages)};
    index = fullfile (package.dir, 'packinfo', 'INDEX');
  end
end

function names = index_functions (index)
  lines = strsplit (fileread (index), char (10));
  names = {};
  for k = 2:numel (lines)             % the first line names the package
    if (~ isempty (lines{k}) && isspace (lines{k}(1)))
      names = [names, strsplit(strtrim (lines{k}))];
    end
  end
end

% Empty when the function is documented, runs the right file and passes all its blocks.
function problem = check_function (name)
  problem = '';
  file = which (name);
  if (isempty (file))
    problem = 'not found on the path';
    return;
  end
  [text, format] = get_help_text (name);
  if (isempty (strtrim (text)) || strcmp (format, 'Not found'))
    problem = 'no help text';
    return;
  end
  [folder, ~, ext] = fileparts (file);
  help_file = fullfile (folder, [name '.m']);
  if (exist (help_file, 'file') && ~ isempty (strfind (fileread (help_file), ':notCompiled''')) ...
      && ~ strcmp (ext, '.mex'))
    problem = sprintf ('runs %s, not its .mex', file);
    return;
  end
  [n, nmax] = test (help_file, 'quiet', stdout);
  if (nmax == 0)
    problem = 'no tests';
  elseif (n < nmax)
    problem = sprintf ('%d of %d test blocks failed', nmax - n, nmax);
  end
end
