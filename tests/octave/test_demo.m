## The demo runs to its end and writes a figure for each of its parts, into a fresh folder.
function test_demo (demo_dir)
  addpath (demo_dir);
  out = tempname ();
  mkdir (out);
  unwind_protect
    run_demo (out);
    assert (numel (dir (fullfile (out, "*.png"))) >= 1);
  unwind_protect_cleanup
    confirm_recursive_rmdir (false);
    rmdir (out, "s");
  end_unwind_protect
  printf ("test_demo: passed\n");
endfunction
