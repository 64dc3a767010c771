#include "families/FinestraComunicatore.h"

#include "common/Attese.h"
#include "common/LogErrore.h"
#include "families/RecordComunicatore.h"
#include "registry/Selezione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "shell/FrmMsgBox.h"
#include "shell/Livelli.h"
#include "shell/TestiShell.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QSet>

namespace {

constexpr int kTestoSolaLettura = 795;  // "Read only: level %1 cannot save here"

// The controls of a page an operator only reads that stay as the window has them: Save and the exit, and what
// only shows (the code views' button, their close button and the choice between them).
bool Lasciato(const QWidget* w)
{
    static const QSet<QString> nomi{QStringLiteral("CmdSalva"),   QStringLiteral("CmdAnnulla"), QStringLiteral("CmdEsci"),
                                    QStringLiteral("CmdTabelle"), QStringLiteral("CmdChiudi"),  QStringLiteral("OptProto_0"),
                                    QStringLiteral("OptProto_1")};
    return nomi.contains(w->objectName());
}

// Puts a held control back to disabled whenever the page display enables it again.
class TieniSpenti : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isEnabled()) w->setEnabled(false);
        return false;
    }
};

}  // namespace

void comunicatore::Mostra_TimbriPagina(const QWidget* finestra, int scheda, QLabel* su, QLabel* giu)
{
    const QString colonnaSu = scheda == 1 ? QStringLiteral("UpNumTel") : scheda == 4 ? QStringLiteral("UpCodici200B") : QStringLiteral("UpModem");
    const QString colonnaGiu = Colonna_DataDown(finestra->objectName(), scheda);
    try {
        const auto timbri = Timbri_Comunicatore(Selezione().strCodiceImp, colonnaSu, colonnaGiu);
        const auto testo = [](const QDateTime& quando) { return quando.isValid() ? Testo_Etichetta_Data(quando) : QString(); };
        su->setText(timbri ? testo(timbri->first) : QString());
        giu->setText(timbri ? testo(timbri->second) : QString());
    } catch (const std::exception& e) {
        Scrivi_LogErrore(finestra->objectName() + QStringLiteral(".Display_Menu"), e);
    }
}

bool comunicatore::Esito_Salvataggio(QLabel* messaggi, bool salvato, const QString& procedura, const QString& errore)
{
    if (!salvato) {
        // Nothing is stored: the window keeps the operator's edits.
        if (!procedura.isEmpty()) Scrivi_LogErrore(procedura, 0, errore);
        Suona_Beep(2);
        messaggi->setText(Leggi_Dizionario(862));
        return false;
    }
    MemOperazione(74, 350, 1, Selezione().strIdCliente);
    Suona_Beep(0);
    return true;
}

QString comunicatore::Testo_SolaLettura()
{
    return Leggi_Dizionario(kTestoSolaLettura).trimmed().arg(Leggi_OperatoreAttivo().intLivello);
}

void comunicatore::Sola_Lettura(QWidget* finestra, const QString& perche)
{
    auto* guardia = new TieniSpenti(finestra);
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (Lasciato(w)) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(true);
            QPalette p = e->palette();  // a box that takes no typing does not look like one that does
            p.setColor(QPalette::Base, p.color(QPalette::Window));
            e->setPalette(p);
        } else if (auto* n = qobject_cast<QAbstractSpinBox*>(w)) {
            n->setReadOnly(true);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w) ||
                   qobject_cast<QListWidget*>(w) || qobject_cast<QComboBox*>(w)) {
            w->setEnabled(false);
            w->installEventFilter(guardia);
        } else {
            continue;
        }
        w->setToolTip(perche);
    }
}

bool comunicatore::Lascia_Digitato(QWidget* finestra, const std::function<bool()>& digitato,
                                   const std::function<void()>& salva)
{
    if (!digitato()) return true;
    const int r = Mostra_MsgBox(3, finestra->windowTitle().trimmed(), Leggi_Dizionario(testiShell::kDigitatoInAttesa),
                                QString(), Leggi_Dizionario(74), Leggi_Dizionario(testiShell::kScarta),
                                Leggi_Dizionario(testiShell::kResta));
    if (r == 2) return false;  // stays
    if (r == -1) {
        salva();
        return !digitato();  // a save that stored nothing keeps the window
    }
    return true;  // dropped
}
