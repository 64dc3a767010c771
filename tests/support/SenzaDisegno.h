#pragma once
// The windows shown while a SenzaDisegno lives are not painted, unless pictures are asked for
// (TRAVINEL_SCHERMATE): for the tests that open window after window and assert on the controls, the databases
// and the panel, never on pixels (a picture a test takes itself, grab(), still renders). The program's windows
// draw nothing of their own (Qt's style does); what of the program runs as a window paints stays painted: a
// window holding one of the program's lists (their models give the text as Qt draws it, the alarm list reads
// the installations of the rows it paints) and the main window, whose first paint the program's start waits for.

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class SenzaDisegno : public QObject {
public:
    SenzaDisegno();
    ~SenzaDisegno() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The same for every test of an executable: a file of its tests registers it at its start
// (`const bool kSenzaDisegno = testsupport::Registra_SenzaDisegno();` at file level).
class AmbienteSenzaDisegno : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<SenzaDisegno> filtro_;
};

inline bool Registra_SenzaDisegno()
{
    ::testing::AddGlobalTestEnvironment(new AmbienteSenzaDisegno);  // GoogleTest owns it
    return true;
}

}  // namespace testsupport
