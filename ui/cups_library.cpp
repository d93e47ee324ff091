/*
 * Fills a table of function pointers by looking up each listed name in the shared library, and
 * hands the table out only if all are found.
 */
#include "ui/cups_library.h"

#include <dlfcn.h>

#ifndef HYGRO_CUPS_SONAME
#define HYGRO_CUPS_SONAME "libcups.so.2"
#endif

namespace hygro::ui {
namespace {

bool Load(CupsLibrary& library) {
    void* handle = dlopen(HYGRO_CUPS_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    bool whole = true;
#define HYGRO_CUPS_RESOLVE(name)                                                   \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
    whole = whole && library.name != nullptr;
    HYGRO_CUPS_FUNCTIONS(HYGRO_CUPS_RESOLVE)
#undef HYGRO_CUPS_RESOLVE
    return whole;
}

}  // namespace

const CupsLibrary* Cups() {
    // A failed load is remembered too: later calls return nullptr without trying again.
    static const CupsLibrary* const library = [] {
        static CupsLibrary loaded;
        return Load(loaded) ? &loaded : nullptr;
    }();
    return library;
}

}  // namespace hygro::ui
