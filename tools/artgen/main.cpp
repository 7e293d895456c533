// artgen: draws the game's pictures and sprite sheets into an assets root.
//   artgen --out <assets root> [--contact-sheet <file.png>]

#include "tools/artgen/Art.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Returns 2 so that callers can tell a bad command line from a failed run, which exits with 1.
int usage()
{
    std::fprintf(stderr, "usage: artgen --out <assets root> [--contact-sheet <file.png>]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string root, contact;
    for (int i = 1; i < argc; ++i) {
        // An option in last place has no value and ends in usage(). A repeated option keeps its
        // last value.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            root = argv[++i];
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue) {
            contact = argv[++i];
        } else {
            return usage();
        }
    }
    if (root.empty())
        return usage();

    int status = 0;
    {
        // The inner block destroys out before releaseSharedCaches() runs.
        artgen::Output out(root);
        if (!artgen::generateAll(out))
            status = 1;
        // Tried even when generateAll() has failed; either failure makes the exit status 1.
        if (!contact.empty() && !out.writeContactSheet(contact)) {
            std::fprintf(stderr, "[artgen] cannot write the contact sheet %s\n", contact.c_str());
            status = 1;
        }
    }
    artgen::releaseSharedCaches();
    return status;
}
