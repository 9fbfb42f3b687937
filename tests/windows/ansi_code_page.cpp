// The Windows suites' precondition: every text of the program is code page
// 1252 bytes handed to the "A" functions as they are, so a Wine prefix that
// maps them with another code page fails every test for a reason of its own.
#include <windows.h>

#include <cstdio>

int main()
{
    const UINT page = GetACP();
    if (page == 1252)
        return 0;
    std::fprintf(stderr,
        "the Wine prefix's ANSI code page is %u, not 1252: start Wine with LANG=es_ES.UTF-8 "
        "(start_wine_session in scripts/wine-session.sh)\n",
        page);
    return 1;
}
