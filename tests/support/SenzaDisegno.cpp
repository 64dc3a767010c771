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

bool Dipinta(const QWidget* w)
{
    if (dynamic_cast<const FrmMain*>(w)) return true;
    const auto viste = w->findChildren<QAbstractItemView*>();
    return std::any_of(viste.begin(), viste.end(), [](const QAbstractItemView* v) {
        return dynamic_cast<const VistaElenco*>(v) || dynamic_cast<const VistaDueCapi*>(v);
    });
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
bool SenzaDisegno::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Show)
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !Dipinta(w)) w->setUpdatesEnabled(false);
    return false;
}

void AmbienteSenzaDisegno::SetUp() { filtro_ = std::make_unique<SenzaDisegno>(); }

void AmbienteSenzaDisegno::TearDown() { filtro_.reset(); }

}  // namespace testsupport
