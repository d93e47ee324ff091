#pragma once
// libcups, loaded the first time the program prints rather than when it starts: linked
// directly, it and the twenty libraries it brings (TLS, Kerberos, service discovery) would be
// mapped and relocated at every start-up, by a program that may never print. The table holds
// the few functions the print path calls, with their own types from the libcups headers.

#include <cups/cups.h>

namespace hygro::ui {

#define HYGRO_CUPS_FUNCTIONS(X)                                                                    \
    X(cupsCopyDestInfo)                                                                            \
    X(cupsCreateDestJob)                                                                           \
    X(cupsDoRequest)                                                                               \
    X(cupsEncryption)                                                                              \
    X(cupsFindDestDefault)                                                                         \
    X(cupsFinishDestDocument)                                                                      \
    X(cupsFreeDestInfo)                                                                            \
    X(cupsFreeDests)                                                                               \
    X(cupsGetDestMediaDefault)                                                                     \
    X(cupsGetNamedDest)                                                                            \
    X(cupsGetOption)                                                                               \
    X(cupsServer)                                                                                  \
    X(cupsSetPasswordCB2)                                                                          \
    X(cupsSetServer)                                                                               \
    X(cupsStartDestDocument)                                                                       \
    X(cupsUser)                                                                                    \
    X(cupsWriteRequestData)                                                                        \
    X(httpAssembleURIf)                                                                            \
    X(httpClose)                                                                                   \
    X(httpConnect2)                                                                                \
    X(httpError)                                                                                   \
    X(httpGetStatus)                                                                               \
    X(httpSetTimeout)                                                                              \
    X(ippAddInteger)                                                                               \
    X(ippAddString)                                                                                \
    X(ippDelete)                                                                                   \
    X(ippFindAttribute)                                                                            \
    X(ippGetInteger)                                                                               \
    X(ippGetResolution)                                                                            \
    X(ippGetStatusCode)                                                                            \
    X(ippNewRequest)                                                                               \
    X(ippPort)

struct CupsLibrary {
#define HYGRO_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
    HYGRO_CUPS_FUNCTIONS(HYGRO_CUPS_MEMBER)
#undef HYGRO_CUPS_MEMBER
};

// The loaded library, or nullptr when it cannot be loaded whole (not installed, or lacking a
// function): printing then fails like a print server that is not there. Loaded once, on the
// first call, safely from any thread; never unloaded.
const CupsLibrary* Cups();

}  // namespace hygro::ui
