% expect_error (f, fragment, identifier): f() must fail with a message containing fragment, and,
% when identifier is given, with that identifier. Octave puts the function's name before a .mex
% file's message, so the text is matched as a fragment.
function expect_error (f, fragment, identifier)
  try
    [~] = f ();
  catch err
    if (isempty (strfind (err.message, fragment)))
      error ('expected an error containing ''%s'', got ''%s''', fragment, err.message);
    end
    if (nargin > 2 && ~ strcmp (err.identifier, identifier))
      error ('expected the identifier ''%s'' with ''%s'', got ''%s''', identifier, fragment, ...
             err.identifier);
    end
    return;
  end
  error ('expected an error containing ''%s'', but the call succeeded', fragment);
end
