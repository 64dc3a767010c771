#include "support/SenzaDisegno.h"

#include "shell/Elenco.h"
#include "shell/ElencoPagine.h"
#include "shell/FrmMain.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace testsupport {

namespace {

bool Lista_DelProgramma(const QWidget* w) { return dynamic_cast<const VistaElenco*>(w) || dynamic_cast<const VistaDueCapi*>(w); }

bool Dipinta(const QWidget* w)
{
    if (dynamic_cast<const FrmMain*>(w)) return true;
    const auto viste = w->findChildren<QAbstractItemView*>();
    return std::any_of(viste.begin(), viste.end(), [](const QAbstractItemView* v) { return Lista_DelProgramma(v); });
}

}  // namespace

SenzaDisegno::SenzaDisegno()
{
    if (qEnvironmentVariableIsEmpty("TRAVINEL_SCHERMATE")) QCoreApplication::instance()->installEventFilter(this);
}

SenzaDisegno::~SenzaDisegno()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

// Turns off the updates of each window as it is shown: its expose and the updates that follow then draw nothing.
// A list of the program's shown later in a window (a page built when first opened) turns its window's back on.
bool SenzaDisegno::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::Show) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    if (w->isWindow()) {
        if (!Dipinta(w)) w->setUpdatesEnabled(false);
    } else if (Lista_DelProgramma(w) && !w->window()->updatesEnabled()) {
        w->window()->setUpdatesEnabled(true);
    }
    return false;
}

void AmbienteSenzaDisegno::SetUp() { filtro_ = std::make_unique<SenzaDisegno>(); }

void AmbienteSenzaDisegno::TearDown() { filtro_.reset(); }

}  // namespace testsupport
