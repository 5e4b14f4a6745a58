// Our in-process host: the array interface plug-ins call, and the entry that calls them.

#include "host/inprocess_host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <vector>

struct mxArray {
    std::size_t rows;
    std::size_t cols;  // the product of every dimension past the first
    host::Kind kind;
    double* storage;  // calloc'ed: zero-filled, and large shapes cost no memory until touched
    std::vector<std::size_t> dims;  // rows, then the others: two at least
};

namespace host {
namespace {

// Thrown by mexErrMsgTxt and mexErrMsgIdAndTxt and caught only at the call entry. It derives from
// no standard exception, so a gateway's own catch of std::exception cannot swallow it.
struct CallEnded {
    std::string message;
    std::string identifier;
};

std::size_t bytes_per_element(Kind kind)
{
    switch (kind) {
        case Kind::complex_double:
            return 2 * sizeof(double);  // real part, then imaginary part
        case Kind::single:
        case Kind::int32:
            return 4;
        case Kind::logical:
        case Kind::chars:
            return 2;
        case Kind::cell:
        case Kind::structure:
            return sizeof(void*);
        default:
            return sizeof(double);
    }
}

// Thrown when an array cannot be made: its size in bytes, or 0 when that does not fit a size_t.
struct OutOfMemory : std::bad_alloc {
    std::size_t bytes;
    explicit OutOfMemory(std::size_t b) : bytes(b) {}
};

mxArray* new_array(std::size_t rows, std::size_t cols, Kind kind)
{
    std::size_t count = 0;
    std::size_t bytes = 0;
    // A shape whose element or byte count wraps would get a storage smaller than it claims.
    if (__builtin_mul_overflow(rows, cols, &count) ||
        __builtin_mul_overflow(std::max<std::size_t>(count, 1), bytes_per_element(kind), &bytes))
        throw OutOfMemory(0);
    // No allocator serves more than PTRDIFF_MAX bytes; asking would only end the process under
    // the sanitizers.
    if (bytes > static_cast<std::size_t>(PTRDIFF_MAX)) throw OutOfMemory(bytes);
    auto* storage = static_cast<double*>(std::calloc(bytes, 1));
    if (storage == nullptr) throw OutOfMemory(bytes);
    auto* a = new (std::nothrow) mxArray{rows, cols, kind, storage, {rows, cols}};
    if (a == nullptr) {
        std::free(storage);
        throw OutOfMemory(sizeof(mxArray));
    }
    return a;
}

std::string allocation_failure(std::size_t bytes)
{
    if (bytes == 0)
        return "failed to allocate an array whose size in bytes exceeds the address space";
    return "failed to allocate " + std::to_string(bytes) + " bytes of memory";
}

void free_array(mxArray* a)
{
    std::free(a->storage);
    delete a;
}

// Arrays created by the plug-in during the current call.
thread_local std::set<mxArray*> created_in_call;
thread_local bool in_call = false;
thread_local int left_behind = 0;
thread_local std::size_t created_elements = 0;
thread_local std::vector<HostWarning> call_warnings;

std::string& plugin_dir()
{
    static std::string dir = [] {
        const char* env = std::getenv("MULTISCALE_PLUGIN_DIR");
        return std::string(env ? env : ".");
    }();
    return dir;
}

using Entry = void (*)(int, mxArray*[], int, const mxArray*[]);

bool is_plugin_name(std::string_view name)
{
    // A bare name only: no separators or dots that could lead outside the plug-in directory.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Opens each plug-in once. Threads may make their first calls at the same time, so the map of
// opened plug-ins is guarded; the calls themselves run unguarded.
Entry load(std::string_view name)
{
    static std::mutex guard;
    static std::map<std::string, Entry, std::less<>> loaded;
    const std::lock_guard<std::mutex> lock(guard);
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    if (!is_plugin_name(name)) throw std::runtime_error("not a plug-in name: " + std::string(name));
    const std::string path = plugin_dir() + "/" + std::string(name) + ".so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    auto entry = reinterpret_cast<Entry>(dlsym(module, "mexFunction"));
    if (entry == nullptr) throw std::runtime_error(path + " exports no mexFunction");
    loaded.emplace(std::string(name), entry);
    return entry;
}

// A printf-formatted message.
std::string formatted(const char* format, std::va_list args)
{
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(message.data(), message.size() + 1, format, again);
    va_end(again);
    return message;
}

}  // namespace

void ArrayDeleter::operator()(mxArray* a) const
{
    if (a != nullptr) free_array(a);
}

Array Array::zeros(std::size_t rows, std::size_t cols, Kind kind)
{
    return Array(new_array(rows, cols, kind));
}

Array::Array(const Array& other) : array_(new_array(other.rows(), other.cols(), other.array_->kind))
{
    array_->dims = other.array_->dims;
    const std::size_t count = std::max<std::size_t>(rows() * cols(), 1);
    std::memcpy(array_->storage, other.array_->storage, count * bytes_per_element(array_->kind));
}

Array& Array::operator=(const Array& other)
{
    if (this != &other) *this = Array(other);
    return *this;
}

Array Array::matrix(std::size_t rows, std::size_t cols, const std::vector<double>& values)
{
    if (values.size() != rows * cols)
        throw std::invalid_argument("matrix: values do not fill the shape");
    Array a = zeros(rows, cols);
    std::copy(values.begin(), values.end(), a.data());
    return a;
}

Array Array::pages(std::size_t rows, std::size_t cols, std::size_t pages,
                   const std::vector<double>& values)
{
    Array a = matrix(rows, cols * pages, values);
    const mwSize dims[] = {rows, cols, pages};
    mxSetDimensions(a.array_.get(), dims, 3);
    return a;
}

std::vector<std::size_t> Array::dimensions() const
{
    const mwSize* dims = mxGetDimensions(array_.get());
    return std::vector<std::size_t>(dims, dims + mxGetNumberOfDimensions(array_.get()));
}

Array Array::row(const std::vector<double>& values) { return matrix(1, values.size(), values); }
Array Array::column(const std::vector<double>& values) { return matrix(values.size(), 1, values); }
Array Array::scalar(double v) { return matrix(1, 1, {v}); }

Array Array::text(std::string_view text)
{
    Array a = zeros(1, text.size(), Kind::chars);
    auto* chars = reinterpret_cast<unsigned char*>(a.data());
    for (std::size_t k = 0; k < text.size(); ++k)
        chars[2 * k] = static_cast<unsigned char>(text[k]);
    return a;
}

std::size_t Array::rows() const { return array_->rows; }
std::size_t Array::cols() const { return array_->cols; }
double* Array::data() const { return array_->storage; }

std::vector<double> Array::values() const
{
    return std::vector<double>(data(), data() + rows() * cols());
}

void set_plugin_dir(std::string dir) { plugin_dir() = std::move(dir); }

std::vector<Array> call_outputs(std::string_view name, const std::vector<const mxArray*>& inputs,
                                int nlhs)
{
    const Entry entry = load(name);
    std::vector<const mxArray*> prhs = inputs;
    std::vector<mxArray*> plhs(std::max(nlhs, 1), nullptr);

    created_in_call.clear();
    call_warnings.clear();
    in_call = true;
    std::string failure;
    std::string identifier;
    bool failed = false;
    std::exception_ptr escaped;
    try {
        entry(nlhs, plhs.data(), static_cast<int>(prhs.size()), prhs.data());
    } catch (const CallEnded& ended) {
        failed = true;
        failure = ended.message;
        identifier = ended.identifier;
    } catch (const std::bad_alloc&) {
        // Memory the plug-in asked for other than through the array interface; arrays it
        // could not make end the call as CallEnded, with their size.
        failed = true;
        failure = "out of memory";
    } catch (...) {
        // Any other exception leaves through the caller, after the same release as a failure.
        escaped = std::current_exception();
        failed = true;
    }
    in_call = false;

    // Hand back what the plug-in set; free everything else it created, as a MEX host does.
    std::vector<Array> outputs;
    for (mxArray*& out : plhs) {
        if (out != nullptr && !failed && created_in_call.erase(out) == 1) outputs.emplace_back(out);
    }
    left_behind = static_cast<int>(created_in_call.size());
    for (mxArray* a : created_in_call) free_array(a);
    created_in_call.clear();

    if (escaped) std::rethrow_exception(escaped);
    if (failed) throw PluginError(failure, identifier);
    return outputs;
}

Array call(std::string_view name, const std::vector<const mxArray*>& inputs)
{
    std::vector<Array> outputs = call_outputs(name, inputs, 1);
    if (outputs.empty()) throw std::runtime_error(std::string(name) + " returned no output");
    return std::move(outputs.front());
}

int arrays_left_behind() { return left_behind; }

const std::vector<HostWarning>& warnings_of_last_call() { return call_warnings; }

std::size_t elements_created() { return created_elements; }

void note_scratch(std::size_t elements) { created_elements += elements; }

}  // namespace host

extern "C" {

std::size_t mxGetM(const mxArray* a) { return a->rows; }
std::size_t mxGetN(const mxArray* a) { return a->cols; }
double* mxGetPr(const mxArray* a) { return a->storage; }

mxArray* mxCreateDoubleMatrix_700(std::size_t rows, std::size_t cols, mxComplexity complexity)
{
    const host::Kind kind =
        complexity == mxREAL ? host::Kind::real_double : host::Kind::complex_double;
    host::created_elements += rows * cols;
    if (!host::in_call) return host::new_array(rows, cols, kind);
    mxArray* a = nullptr;
    try {
        a = host::new_array(rows, cols, kind);
        host::created_in_call.insert(a);
    } catch (const host::OutOfMemory& e) {
        // As a MEX host does: the call ends with a message and frees what it made so far.
        throw host::CallEnded{host::allocation_failure(e.bytes), ""};
    } catch (const std::bad_alloc&) {
        if (a != nullptr) host::free_array(a);  // the set could not grow
        throw host::CallEnded{"out of memory", ""};
    }
    return a;
}

mwSize mxGetNumberOfDimensions(const mxArray* a) { return a->dims.size(); }
const mwSize* mxGetDimensions(const mxArray* a) { return a->dims.data(); }
int mxSetDimensions(mxArray* a, const mwSize* dims, mwSize ndim)
{
    std::size_t count = 1, cols = 1;
    for (mwSize k = 0; k < ndim; ++k) count *= dims[k];
    if (count != a->rows * a->cols) return 1;
    for (mwSize k = 1; k < ndim; ++k) cols *= dims[k];
    while (ndim > 2 && dims[ndim - 1] == 1) --ndim;
    a->rows = ndim > 0 ? dims[0] : 1;
    a->cols = ndim > 0 ? cols : 1;
    a->dims.assign(dims, dims + ndim);
    if (ndim < 2) a->dims = {a->rows, a->cols};
    return 0;
}

void mxDestroyArray(mxArray* a)
{
    if (a == nullptr) return;
    // Only arrays the plug-in made may be destroyed by it; anything else stays with its owner.
    if (host::in_call && host::created_in_call.erase(a) == 0) return;
    host::free_array(a);
}

void mexErrMsgTxt(const char* message) { throw host::CallEnded{message, ""}; }

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string message = host::formatted(format, args);
    va_end(args);
    throw host::CallEnded{message, identifier};
}

void mexWarnMsgIdAndTxt(const char* identifier, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string message = host::formatted(format, args);
    va_end(args);
    host::call_warnings.push_back({identifier, std::move(message)});
}

bool mxIsDouble(const mxArray* a)
{
    return a->kind == host::Kind::real_double || a->kind == host::Kind::complex_double ||
           a->kind == host::Kind::sparse_double;
}
bool mxIsNumeric(const mxArray* a)
{
    return mxIsDouble(a) || a->kind == host::Kind::single || a->kind == host::Kind::int32;
}
mxClassID mxGetClassID(const mxArray* a)
{
    switch (a->kind) {
        case host::Kind::real_double:
        case host::Kind::complex_double:
        case host::Kind::sparse_double:
            return mxDOUBLE_CLASS;
        case host::Kind::single:
            return mxSINGLE_CLASS;
        case host::Kind::int32:
            return mxINT32_CLASS;
        case host::Kind::logical:
            return mxLOGICAL_CLASS;
        case host::Kind::chars:
            return mxCHAR_CLASS;
        case host::Kind::cell:
            return mxCELL_CLASS;
        case host::Kind::structure:
            return mxSTRUCT_CLASS;
    }
    return mxUNKNOWN_CLASS;
}
void* mxGetData(const mxArray* a) { return a->storage; }
bool mxIsComplex(const mxArray* a) { return a->kind == host::Kind::complex_double; }
bool mxIsSparse(const mxArray* a) { return a->kind == host::Kind::sparse_double; }

bool mxIsChar(const mxArray* a) { return a->kind == host::Kind::chars; }

int mxGetString(const mxArray* a, char* buf, std::size_t buflen)
{
    if (buflen == 0) return 1;
    buf[0] = '\0';
    if (a->kind != host::Kind::chars) return 1;
    // Characters are 16-bit little-endian; text beyond 8 bits does not occur in our tests.
    const auto* chars = reinterpret_cast<const unsigned char*>(a->storage);
    const std::size_t count = a->rows * a->cols;
    const std::size_t copied = std::min(count, buflen - 1);
    for (std::size_t k = 0; k < copied; ++k) buf[k] = static_cast<char>(chars[2 * k]);
    buf[copied] = '\0';
    return copied < count ? 1 : 0;
}

}  // extern "C"
