// The host array interface every gateway includes. Built with MULTISCALE_OCTAVE_MEX the gateway
// becomes an Octave MEX file; otherwise it is a module of our in-process host.
#pragma once

#if defined(MULTISCALE_OCTAVE_MEX)
#include <mex.h>
// Octave exports the creation call under its plain name only.
#define mxCreateDoubleMatrix_700 mxCreateDoubleMatrix
#else
#include "host/array_interface.h"
#endif
