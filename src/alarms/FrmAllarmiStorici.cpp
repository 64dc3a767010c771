// The alarm window's histories tab: the alarms of chosen installations or of one customer over a period, and
// their deletion.
#include "alarms/FrmAllarmi.h"
#include "alarms/FrmAllarmiComune.h"

#include "alarms/ImpiantiAllarmi.h"
#include "common/Attese.h"
#include "common/LogErrore.h"
#include "link/StoriciAllarmi.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Livelli.h"

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

using finestraAllarmi::Clessidra;
using finestraAllarmi::kTestoNonEliminato;
using finestraAllarmi::Occupato;
using finestraAllarmi::t;

// ---------------------------------------------------------------------------------------------------------
// Histories

void FrmAllarmi::Colora(QWidget* w, bool abilitato)
{
    w->setEnabled(abilitato);
    w->setStyleSheet(abilitato ? QStringLiteral("background-color: white;") : QString());
}

void FrmAllarmi::Carica_Impianti_Clienti()
{
    SchedaStorici& sto = Storici();
    sto.lstImpianto->clear();
    sto.cboImpCliente->clear();
    try {
        const QStringList codici = Impianti_Scelta(true);
        if (!codici.isEmpty()) sto.lstImpianto->addItem(t(897));
        sto.lstImpianto->addItems(codici);
        for (const auto& [nome, id] : Clienti_Scelta()) sto.cboImpCliente->addItem(nome, id);
        sto.cboImpCliente->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Carica_Imp_Cli"), e);
    }
}

void FrmAllarmi::SSTAllarmi_Click()
{
    Clessidra clessidra;
    const bool livello = Livello_Entro(2);
    if (SSTAllarmi->currentIndex() == 0) {
        Abilita_Menu(MnuFile, true);
        MnuCancella->setEnabled(livello);
        CmdSelezione->show();
        CmdSelezione->setText(t(331));
        filtro.vntModoFiltro = 0;
        booSalvaDB = false;
        DipVarAll();
    } else if (SSTAllarmi->currentIndex() == 1) {
        CmdSelezione->hide();
        if (selettore_) {  // a selection frame not made yet is hidden
            selettore_->PctSelezione->hide();
            selettore_->FraSelezione->hide();
        }
        const SchedaStorici& sto = Storici();
        Abilita_Menu(MnuFile, !sto.grdAllImpianto->isHidden());
        MnuCancella->setEnabled(false);
        if (!sto.fraOpzioni->isHidden()) {
            Trasf_Allarmi();
            Carica_Impianti_Clienti();
            Azzera_Opzioni();
            sto.CmdElimina->setText(t(442));
            sto.CmdElimina->setEnabled(false);
            Abilita_Menu(MnuFile, false);
        }
    }
}

void FrmAllarmi::Azzera_Opzioni()
{
    SchedaStorici& sto = Storici();
    const QDateTime ora = QDateTime::currentDateTime();
    sto.txtadata->setText(ora.toString(QStringLiteral("dd-MM-yyyy")));
    sto.txtaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    sto.txtdadata->setText(ora.addDays(-1).toString(QStringLiteral("dd-MM-yyyy")));
    sto.txtdaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    for (QRadioButton* o : {sto.optImpCliente, sto.optImpianto}) {
        o->setEnabled(true);
        o->setChecked(false);
    }
    Colora(sto.cboImpCliente, false);
    sto.cboImpCliente->setCurrentIndex(-1);
    Colora(sto.lstImpianto, false);
    sto.lstImpianto->clearSelection();
    sto.CmdVisualizza->setEnabled(false);
    for (QLineEdit* e : {sto.txtdadata, sto.txtdaora, sto.txtadata, sto.txtaora}) Colora(e, false);
}

void FrmAllarmi::Abilita_Date()
{
    SchedaStorici& sto = Storici();
    for (QLineEdit* e : {sto.txtdadata, sto.txtdaora, sto.txtadata, sto.txtaora}) Colora(e, true);
}

void FrmAllarmi::optImpianto_Click()
{
    SchedaStorici& sto = Storici();
    sto.optImpianto->setChecked(true);
    Colora(sto.lstImpianto, true);
    sto.optImpCliente->setEnabled(false);
    if (sto.lstImpianto->count() > 0) {
        sto.lstImpianto->item(0)->setSelected(true);
        lstImpianto_Click();
    }
}

void FrmAllarmi::OptImpCliente_Click()
{
    SchedaStorici& sto = Storici();
    sto.optImpCliente->setChecked(true);
    Colora(sto.cboImpCliente, true);
    sto.optImpianto->setEnabled(false);
}

void FrmAllarmi::lstImpianto_Click()
{
    SchedaStorici& sto = Storici();
    sto.CmdVisualizza->setEnabled(true);
    sto.CmdElimina->setEnabled(true);
    Colora(sto.cboImpCliente, false);
    Abilita_Date();
}

void FrmAllarmi::cboImpCliente_Click()
{
    SchedaStorici& sto = Storici();
    sto.CmdVisualizza->setEnabled(true);
    sto.CmdElimina->setEnabled(true);
    Abilita_Date();
}

bool FrmAllarmi::Limiti_Storici(QDateTime* inizio, QDateTime* fine) const
{
    const SchedaStorici& sto = Storici();
    const auto leggi = [](const QLineEdit* data, const QLineEdit* ora, QTime vuota) -> QDateTime {
        const auto d = Leggi_Data(data->text());
        if (!d) return {};
        if (ora->text().trimmed().isEmpty()) return QDateTime(*d, vuota);
        const auto o = Leggi_Ora(ora->text());
        return o ? QDateTime(*d, *o) : QDateTime();
    };
    // An empty time is the start of the start day and the end of the end day, as in the list's filter.
    *inizio = leggi(sto.txtdadata, sto.txtdaora, QTime(0, 0));
    *fine = leggi(sto.txtadata, sto.txtaora, QTime(23, 59, 59));
    return inizio->isValid() && fine->isValid();
}

QStringList FrmAllarmi::Impianti_Scelti() const
{
    const SchedaStorici& sto = Storici();
    QStringList codici;
    if (sto.optImpianto->isChecked()) {
        const int n = sto.lstImpianto->count();
        QItemSelectionModel* scelta = sto.lstImpianto->selectionModel();
        const QAbstractItemModel* voci = sto.lstImpianto->model();
        if (n > 1 && scelta->isSelected(voci->index(0, 0))) {
            // Every installation, selected as one range: item by item the selection grows quadratically.
            scelta->select(QItemSelection(voci->index(1, 0), voci->index(n - 1, 0)), QItemSelectionModel::Select);
            for (int i = 1; i < n; ++i) codici << sto.lstImpianto->item(i)->text();
        } else {
            QList<int> righe;
            for (const QModelIndex& i : scelta->selectedIndexes())
                if (i.row() > 0) righe << i.row();
            std::sort(righe.begin(), righe.end());
            for (int r : righe) codici << sto.lstImpianto->item(r)->text();
        }
    } else if (sto.optImpCliente->isChecked() && sto.cboImpCliente->currentIndex() >= 0) {
        // The customer picked, by its key.
        codici << Impianti_Scelta(true, sto.cboImpCliente->currentData());
    }
    return codici;
}

bool FrmAllarmi::RiempiGrid()
{
    SchedaStorici& sto = Storici();
    bool riuscito = true;
    bool trovati = false;
    try {
        QDateTime inizio, fine;
        if (!Limiti_Storici(&inizio, &fine))
            throw platform::PlatformError(13, QStringLiteral("The period %1 %2 - %3 %4 is no date and time")
                                                  .arg(sto.txtdadata->text(), sto.txtdaora->text(), sto.txtadata->text(), sto.txtaora->text()));
        riuscito = sto.grdAllImpianto->Modello()->Carica(Sorgenti_Storici(Impianti_Scelti(), inizio, fine),
                                                     QStringLiteral("FrmAllarmi.Scrivi_Allarmi"));
        trovati = sto.grdAllImpianto->Modello()->Numero_Allarmi() > 0;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.RiempiGrid"), e);
        sto.grdAllImpianto->Modello()->Svuota();
        riuscito = false;
    }
    sto.grdAllImpianto->In_Cima();
    sto.CmdElimina->setEnabled(trovati && Livello_Entro(2));
    return riuscito;
}

void FrmAllarmi::CmdVisualizza_Click()
{
    SchedaStorici& sto = Storici();
    if (sto.txtdadata->text().isEmpty()) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        return;
    }
    if (sto.txtadata->text().isEmpty()) {
        const QDateTime ora = QDateTime::currentDateTime();
        sto.txtadata->setText(ora.toString(QStringLiteral("dd-MM-yyyy")));
        sto.txtaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    }
    QDateTime inizio, fine;
    if (!Limiti_Storici(&inizio, &fine)) {
        Suona_Beep(0);
        Mostra_MsgBox(1, QString(), Leggi_Dizionario(160));
        return;
    }
    {
        Clessidra clessidra;
        booSalvaDB = false;
        RiempiGrid();
    }
    sto.fraOpzioni->hide();
    sto.grdAllImpianto->show();
    Abilita_Menu(MnuFile, true);
    sto.CmdElimina->setText(t(872));
    if (!Livello_Entro(2)) sto.CmdElimina->setEnabled(false);
    sto.CmdEsci->setEnabled(true);
    sto.CmdVisualizza->setEnabled(false);
}

void FrmAllarmi::CmdEsci_Click()
{
    SchedaStorici& sto = Storici();
    sto.grdAllImpianto->hide();
    sto.fraOpzioni->show();
    sto.CmdEsci->setEnabled(false);
    sto.CmdVisualizza->setEnabled(true);
    Abilita_Menu(MnuFile, false);
    sto.CmdElimina->setText(t(442));
    sto.CmdElimina->setEnabled(true);
}

void FrmAllarmi::CmdElimina_Click()
{
    SchedaStorici& sto = Storici();
    if (!sto.fraOpzioni->isHidden()) {
        Azzera_Opzioni();
        sto.CmdElimina->setEnabled(false);
        return;
    }
    // The right first: a refused deletion asks nothing.
    if (!Livello_Cancella(objParamOper().intLivello)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(873), Leggi_Dizionario(874)) != -1) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    QDateTime inizio, fine;
    if (!Limiti_Storici(&inizio, &fine)) {
        Suona_Beep(0);
        Mostra_MsgBox(1, QString(), Leggi_Dizionario(160));
        return;
    }
    EsitoElimina esito;
    {
        Clessidra clessidra;
        Occupato occupato;
        setEnabled(false);
        try {
            esito = Elimina_Storici(Impianti_Scelti(), inizio, fine);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmAllarmi.CmdElimina_Click"), e);
            esito.riuscito = false;
        }
        if (esito.archivio > 0) {
            booSalvaDB = false;
            DipVarAll();
        }
        setEnabled(true);
    }
    if (!esito.riuscito) {
        // The grid shows what the histories still hold.
        RiempiGrid();
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoNonEliminato), kColoreErrore);
        return;
    }
    CmdEsci_Click();
    sto.CmdElimina->setEnabled(false);
}
