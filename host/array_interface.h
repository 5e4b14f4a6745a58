// The subset of the MEX array interface that our in-process host provides to plug-ins.
// Arrays are rows x columns, column-major (element (r, c) at r + c * rows), or of more
// dimensions, whose columns then count every one past the first; created arrays are real
// doubles, zero-filled. mexErrMsgTxt and mexErrMsgIdAndTxt end the plug-in call and never
// return.
#pragma once

#include <cstddef>

struct mxArray;

using mwSize = std::size_t;

enum mxComplexity { mxREAL = 0, mxCOMPLEX = 1 };

// The classes of arrays, with MATLAB's numbering.
enum mxClassID {
    mxUNKNOWN_CLASS = 0,
    mxCELL_CLASS,
    mxSTRUCT_CLASS,
    mxLOGICAL_CLASS,
    mxCHAR_CLASS,
    mxVOID_CLASS,
    mxDOUBLE_CLASS,
    mxSINGLE_CLASS,
    mxINT8_CLASS,
    mxUINT8_CLASS,
    mxINT16_CLASS,
    mxUINT16_CLASS,
    mxINT32_CLASS,
    mxUINT32_CLASS,
    mxINT64_CLASS,
    mxUINT64_CLASS,
    mxFUNCTION_CLASS
};

extern "C" {

// The entry every plug-in exports; the host calls it once per invocation.
void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

std::size_t mxGetM(const mxArray* a);
std::size_t mxGetN(const mxArray* a);
// The array's storage as doubles: its real part for numeric arrays, its raw bytes otherwise.
double* mxGetPr(const mxArray* a);
mxArray* mxCreateDoubleMatrix_700(std::size_t rows, std::size_t cols, mxComplexity complexity);
void mxDestroyArray(mxArray* a);

// The dimensions: at least two, trailing ones beyond the second dropped as MATLAB drops them.
// mxSetDimensions reshapes an array to dims (whose product is its element count); 0 on success.
mwSize mxGetNumberOfDimensions(const mxArray* a);
const mwSize* mxGetDimensions(const mxArray* a);
int mxSetDimensions(mxArray* a, const mwSize* dims, mwSize ndim);
[[noreturn]] void mexErrMsgTxt(const char* message);
// The same with an identifier ("component:reason"); the message is printf-formatted.
[[noreturn]] void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...);

// A warning with an identifier; the message is printf-formatted. The call goes on.
void mexWarnMsgIdAndTxt(const char* identifier, const char* format, ...);

bool mxIsDouble(const mxArray* a);
// Double, single and integer arrays (not logical, char, cell or struct).
bool mxIsNumeric(const mxArray* a);
mxClassID mxGetClassID(const mxArray* a);
// The array's storage in its own class: float for single, std::int32_t for int32, ...
void* mxGetData(const mxArray* a);
bool mxIsComplex(const mxArray* a);
bool mxIsSparse(const mxArray* a);

// Character arrays: text of 16-bit characters, as MATLAB stores it.
bool mxIsChar(const mxArray* a);
// Copies the characters of a char array, at most buflen - 1 of them, and a terminating NUL into
// buf; returns 0, or 1 when a is no char array or the text did not fit.
int mxGetString(const mxArray* a, char* buf, std::size_t buflen);

}  // extern "C"
