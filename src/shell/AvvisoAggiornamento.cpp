// The notice of a start-up upgrade that runs long: a small window that says which database is being brought
// up to date and asks to wait, shown while the step runs and closed when it ends.
#include "common/Dizionario.h"
#include "shell/Dialoghi.h"
#include "storage/Aggiorna.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The step cannot be stopped: the notice stays until it ends, whatever the title bar is asked.
class FinestraAvvisoAggiornamento : public QWidget {
public:
    FinestraAvvisoAggiornamento() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

QPointer<QWidget>& finestraAvviso()
{
    static QPointer<QWidget> w;
    return w;
}

void mostraAvvisoAggiornamento(const QString& database)
{
    if (database.isEmpty()) {
        delete finestraAvviso().data();
        return;
    }
    if (!finestraAvviso()) {
        // The start upgrades before it loads the language for the windows: it is loaded here when it is not yet.
        if (Leggi_Dizionario(498).trimmed().isEmpty()) Carica_Dizionario();
        auto* w = new FinestraAvvisoAggiornamento;
        w->setObjectName(QStringLiteral("AvvisoAggiornamento"));
        w->setWindowTitle(Leggi_Dizionario(208).trimmed());
        auto* testo = new QLabel(Leggi_Dizionario(498).trimmed() + QStringLiteral("...\n") + database, w);
        testo->setObjectName(QStringLiteral("LblAvviso"));
        testo->setAlignment(Qt::AlignCenter);
        auto* strato = new QVBoxLayout(w);
        strato->setContentsMargins(32, 24, 32, 24);
        strato->addWidget(testo);
        w->setMinimumWidth(320);
        w->adjustSize();
        if (const QScreen* s = QGuiApplication::primaryScreen())
            w->move(s->availableGeometry().center() - w->rect().center());
        finestraAvviso() = w;
        Dialoghi_Mostrati().append(w->objectName());
        w->show();
    }
    // Painted now and then while the step runs; the operator's input waits for the window it is meant for.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

const bool avvisoAggiornamentoInstallato = (Installa_AvvisoAggiornamento(mostraAvvisoAggiornamento), true);

}  // namespace
