% test_out_of_memory (): run with an address space too small for a table of 2^23 x 24 doubles
% (ulimit -v): packet_decompose fails under multiscale:packet_decompose:memory, naming the bytes.
function test_out_of_memory ()
  x = zeros (1, 2^23);
  err = struct ('identifier', '', 'message', 'no error');
  try
    t = packet_decompose (x, 23, [1 1] / sqrt (2));
  catch err
  end
  assert (err.identifier, 'multiscale:packet_decompose:memory');
  assert (~isempty (regexp (err.message, 'packet_decompose failed to allocate memory \(\d+ bytes\)$', 'once')), ...
          err.message);
  fprintf ('test_out_of_memory: passed\n');
end
