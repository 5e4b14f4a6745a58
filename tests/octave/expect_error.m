## expect_error (f, fragment): f() must fail with a message containing fragment. Octave puts the
## function's name before a .mex file's message, so the text is matched as a fragment.
function expect_error (f, fragment)
  try
    [~] = f ();  # one output, as the plug-ins require
  catch err
    if (isempty (strfind (err.message, fragment)))
      error ("expected an error containing '%s', got '%s'", fragment, err.message);
    endif
    return;
  end_try_catch
  error ("expected an error containing '%s', but the call succeeded", fragment);
endfunction
