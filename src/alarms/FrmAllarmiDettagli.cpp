// The alarm window's details: a row's click selects its installation and opens its status window, or shows the
// sectors of a sector alarm.
#include "alarms/FrmAllarmi.h"
#include "alarms/FrmAllarmiComune.h"

#include "alarms/ImpiantiAllarmi.h"
#include "common/Attese.h"
#include "common/LogErrore.h"
#include "operators/ListeCentrali.h"
#include "operators/ParamOper.h"
#include "registry/Anagrafica.h"
#include "registry/FamigliaCorrente.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "shell/Livelli.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using finestraAllarmi::t;

namespace {

// Why a click on a row does not act (after text 107).
constexpr int kTestoRigaVuota = 788;      // the row holds no alarm
constexpr int kTestoSenzaSettori = 801;   // the alarm names no sectors to show
constexpr int kTestoNonInArchivio = 261;  // installation not in the registry

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Details and sector view

// "Operation not allowed" and why.
void FrmAllarmi::Rifiuta_Clic(const QString& perche)
{
    Scrivi_Messaggio(t(107) + QStringLiteral(": ") + perche);
}

void FrmAllarmi::GridAll_Click(int riga, int colonna)
{
    if (colonna < 0 || colonna > 4) return;
    const QString codice = GridAll->Modello()->Testo(riga, 2).trimmed();
    if (codice.isEmpty()) {
        Suona_Beep(3);
        Rifiuta_Clic(t(kTestoRigaVuota));
        return;
    }
    if (colonna == 4) {
        Mostra_Settori(riga);
        return;
    }
    try {
        const std::optional<RigaImpianto> impianto = Riga_Impianto(codice);
        if (!impianto) {
            Rifiuta_Clic(t(kTestoNonInArchivio));
            return;
        }
        if (!objParamOper().booConfronta_Centrali(impianto->modello, codice)) {  // the list shows none such
            Scrivi_Messaggio(Leggi_Dizionario(107));
            return;
        }
        if (!Seleziona_Impianto(codice, impianto->modello, GridAll->Modello()->Testo(riga, 3), impianto->idCliente)) return;
        // The firmware the status window's texts follow, and the limits of the card.
        const DescrittoreFamiglia& famiglia = Famiglia_Corrente();
        if (famiglia.storici.versione) famiglia.storici.versione(codice);
        Imposta_Limiti(Selezione());
        if (famiglia.storici.statoDaAllarmi && !famiglia.finestraStato.isEmpty()) Cambia_Form(this, famiglia.finestraStato);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.GridAll_Click"), e);
    }
}

void FrmAllarmi::Mostra_Settori(int riga)
{
    const ModelloAllarmi* m = GridAll->Modello();
    const QString codice = m->Testo(riga, 2).trimmed();
    const QString descrizione = m->Testo(riga, 4).trimmed();
    try {
        const std::optional<RigaImpianto> impianto = Riga_Impianto(codice);
        const QString modello = impianto ? impianto->modello : QString();
        // The list shows descriptions in capitals: they are compared with the texts whatever the case.
        const bool settori = descrizione.compare(t(460), Qt::CaseInsensitive) == 0 ||
                             descrizione.compare(t(461), Qt::CaseInsensitive) == 0;
        const auto chiave = m->Chiave(riga);
        if (!settori || !Settori_Allarme(modello) || !chiave) {
            Suona_Beep(3);
            Rifiuta_Clic(impianto ? t(kTestoSenzaSettori) : t(kTestoNonInArchivio));
            return;
        }
        VistaSettori& vista = Vista_Settori();
        vista.DetSet->setTitle(descrizione + QLatin1Char(' ') + codice);
        strCodiceImpSettori = codice;
        vista.DetSet->show();
        vista.CmdChiudi->show();
        // The alarm of this row, by its key: its record names the sectors.
        const QByteArray info = Info_Allarme(chiave->percorso, chiave->chiave);
        const DatiImpianto dati = Carica_DatiImpianto(codice, QStringLiteral("FrmAllarmi.Settori_Attivati"));
        const allarmi::SettoriDettaglio s = Settori_Attivati(modello, info, dati);
        // An operator of level 4 or 5 sees only the sectors assigned to him, as the live status shows them;
        // nobody logged in yet has none.
        qint32 assegnati = kTuttiSettori;
        const c_ParamOper& oper = objParamOper();
        if (!Livello_Consente(Diritto::TuttiSettori)) {
            assegnati = 0;
            for (int i = 0; i < oper.Elementi(); ++i)
                if (Codice_Otto(oper.strCentAss(i).trimmed()) == codice)
                    assegnati = qint32(oper.strSectAss(i).trimmed().toLongLong());
        }
        for (int i = 0; i < 24; ++i) {
            const allarmi::SettoreDettaglio& c = s.caselle[std::size_t(i)];
            const bool attiva = c.stato == allarmi::Casella::Attiva && (assegnati & (1 << i));
            vista.AttivaSettore[i]->setChecked(attiva);
            vista.AttivaSettore[i]->setEnabled(false);
            vista.AttivaSettore[i]->setStyleSheet(attiva ? QStringLiteral("background-color: yellow; color: gray;") : QString());
            vista.NomeSettore[i]->setText(attiva ? c.nome : QString());
            vista.NomeSettore[i]->setEnabled(c.stato != allarmi::Casella::Esclusa);
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.GridAll_Click"), e);
    }
}

void FrmAllarmi::CmdChiudi_Click()
{
    Scrivi_Messaggio(Leggi_Dizionario(144));
    if (settori_) settori_->DetSet->hide();
}
