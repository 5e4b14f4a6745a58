% warm_up (): about a second of plug-in calls before timing, since an idle core runs at a low
% clock until it has been busy a while.
function warm_up ()
  warm = plugin_calls (1, {''});
  tic;
  while (toc < 1)
    y = warm{1, 3}{1} ();
  end
end
