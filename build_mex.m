function build_mex (outdir)
% Build every plug-in with MATLAB's mex, or with mkoctfile under Octave, into one folder.
%
%   build_mex ()          builds into the folder mex/ beside this file
%   build_mex (outdir)    builds into outdir
%
%   A plug-in is a gateway <family>/<name>.cpp with its help file <name>.m beside
%   it. Every plug-in is compiled with the C++ sources of kernels/, the MEX face of
%   the plans in host/ and the other sources of the family folders, and
%   its help file is copied beside the compiled file: MATLAB and Octave read a
%   MEX file's help from a same-named .m in its own folder. Then add outdir and
%   the folders of the functions written in Octave (filters/, shrinkage/,
%   coefficients/, plots/) to the path.
%
%   MATLAB: the separate-complex API is asked for explicitly (-R2017b), so the
%   same sources build with releases that default to the interleaved API. The
%   compiler must know C++20 (GCC 10, Clang 10, MSVC 2019 16.11 or later).
%   Octave: mkoctfile --mex with -o; the output is <name>.mex.
%
%   Example
%     build_mex ();  addpath (fullfile (pwd, 'mex'), fullfile (pwd, 'filters'));
%     wc = ortho_decompose (0:7, 0, orthonormal_filter ('haar'))
%
%   See also mex, mkoctfile.
root = fileparts (mfilename ('fullpath'));
if nargin < 1
  outdir = fullfile (root, 'mex');
end
if ~exist (outdir, 'dir')
  mkdir (outdir);
end
objdir = fullfile (outdir, 'objects');
if ~exist (objdir, 'dir')
  mkdir (objdir);
end
octave = exist ('OCTAVE_VERSION', 'builtin') ~= 0;

[gateways, sources] = find_sources (root);
if isempty (gateways)
  error ('multiscale:build_mex:noSources', 'build_mex: no gateway found under %s', root);
end

% Never contract into fused multiply-adds, so every build gives the same bits; the SLP
% vectorizer of GCC would fuse some butterflies even so. -O3, as the package: at -O2 the filter
% stages take about twice as long.
if ispc && ~octave
  flags = {'COMPFLAGS=$COMPFLAGS /std:c++20 /fp:precise'};
else
  flags = {'CXXFLAGS=$CXXFLAGS -std=c++20 -O3 -ffp-contract=off -fno-fast-math -fno-tree-slp-vectorize'};
end
include = ['-I' root];
define = {'-DMULTISCALE_OCTAVE_MEX'};   % the gateways include the host's mex.h
[levels, level_sources] = x86_levels (root, octave);
if ~isempty (levels)
  define{end+1} = '-DMULTISCALE_DISPATCH';
end

objects = {};
for k = 1:numel (sources)
  [folder, name] = fileparts (sources{k});
  [~, family] = fileparts (folder);
  % The baseline object, then one per level for the sources of kernels/levels.txt.
  variants = {'', ''};
  if any (strcmp (sources{k}, level_sources))
    variants = [variants; levels];
  end
  for v = 1:size (variants, 1)
    [level, level_flags] = variants{v, :};
    suffix = '';
    options = define;
    if ~isempty (level)
      suffix = ['_' level];
      options{end+1} = ['-DMULTISCALE_LEVEL=' level];
    end
    objects{end+1} = fullfile (objdir, [family '_' name suffix object_extension(octave)]);
    if octave
      setenv ('CXXFLAGS', [octave_flags() ' ' level_flags]);
      status = mkoctfile ('-c', include, options{:}, sources{k}, '-o', objects{end});
      if status ~= 0
        error ('multiscale:build_mex:compile', 'build_mex: compiling %s failed', sources{k});
      end
    else
      mex ('-R2017b', '-c', [flags{1} ' ' level_flags], flags{2:end}, include, options{:}, ...
           '-outdir', objdir, sources{k});
      movefile (fullfile (objdir, [name object_extension(octave)]), objects{end});
    end
  end
end

for k = 1:numel (gateways)
  [folder, name] = fileparts (gateways{k});
  if octave
    status = mkoctfile ('--mex', include, define{:}, gateways{k}, objects{:}, ...
                        '-o', fullfile (outdir, [name '.mex']));
    if status ~= 0
      error ('multiscale:build_mex:link', 'build_mex: building %s failed', name);
    end
  else
    mex ('-R2017b', flags{:}, include, define{:}, '-outdir', outdir, gateways{k}, objects{:});
  end
  copyfile (fullfile (folder, [name '.m']), fullfile (outdir, [name '.m']));
end
fprintf ('build_mex: %d plug-ins in %s\n', numel (gateways), outdir);
end

% Gateways: the .cpp files with a same-named help file. Sources: every other .cpp of the
% gateways' folders and of kernels/, and the argument readers and scratch of host/.
function [gateways, sources] = find_sources (root)
gateways = {};
sources = {};
readers = dir (fullfile (root, 'host', '*.cpp'));
for k = 1:numel (readers)
  if ~strcmp (readers(k).name, 'inprocess_host.cpp')   % our own host, not a MEX host's
    sources{end+1} = fullfile (root, 'host', readers(k).name);
  end
end
kernels = dir (fullfile (root, 'kernels', '*.cpp'));
for k = 1:numel (kernels)
  sources{end+1} = fullfile (root, 'kernels', kernels(k).name);
end
folders = dir (root);
for f = 1:numel (folders)
  name = folders(f).name;
  if ~folders(f).isdir || name(1) == '.' || any (strcmp (name, {'host', 'kernels', 'tests', 'bench'}))
    continue;
  end
  files = dir (fullfile (root, name, '*.cpp'));
  found = {};
  others = {};
  for k = 1:numel (files)
    file = fullfile (root, name, files(k).name);
    [~, stem] = fileparts (file);
    if exist (fullfile (root, name, [stem '.m']), 'file')
      found{end+1} = file;
    else
      others{end+1} = file;
    end
  end
  if ~isempty (found)
    gateways = [gateways, found];
    sources = [sources, others];
  end
end
end

% On x86-64 with GCC or clang (not MSVC): the instruction-set levels of kernels/levels.txt, one
% row {name, compiler flags} each, and the sources compiled once more per level; the plug-ins then
% run the best level the CPU has (kernels/levels.h). Elsewhere none: one build of every kernel.
function [levels, level_sources] = x86_levels (root, octave)
levels = cell (0, 2);
level_sources = {};
if octave
  x86 = ~isempty (regexp (computer (), '^x86_64', 'once'));
else
  x86 = any (strcmp (computer ('arch'), {'glnxa64', 'maci64'}));
end
if ~x86
  return;
end
lines = regexp (fileread (fullfile (root, 'kernels', 'levels.txt')), '\r?\n', 'split');
for k = 1:numel (lines)
  words = regexp (strtrim (lines{k}), '\s+', 'split');
  if numel (words) >= 2 && strcmp (words{1}, 'level')
    levels(end+1, :) = {words{2}, strjoin(words(3:end), ' ')};
  elseif numel (words) == 2 && strcmp (words{1}, 'source')
    level_sources{end+1} = fullfile (root, words{2});
  end
end
end

function ext = object_extension (octave)
if ispc && ~octave
  ext = '.obj';
else
  ext = '.o';
end
end

function flags = octave_flags ()
flags = '-std=c++20 -O3 -ffp-contract=off -fno-fast-math -fno-tree-slp-vectorize -Wno-psabi';
end
