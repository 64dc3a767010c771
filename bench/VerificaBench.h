#pragma once
// A benchmark times work it must see done: each check of that work (the frame on the line, the reply taken,
// the rows on screen, the entry stored) that fails is printed as a failure and fails the run, whatever its
// times, so that a figure of work not done never reads "pass".

#include <QString>
#include <cstdio>

struct VerificaBench {
    const char* nome;  // printed before every line
    int mancati = 0;   // checks failed so far

    // `fatto`, the check; when it failed, "<nome>: FAIL: <cosa>" is printed and counted.
    bool operator()(bool fatto, const QString& cosa)
    {
        if (fatto) return true;
        ++mancati;
        std::printf("%s: FAIL: %s\n", nome, qPrintable(cosa));
        std::fflush(stdout);
        return false;
    }
    bool ok() const { return mancati == 0; }
};
