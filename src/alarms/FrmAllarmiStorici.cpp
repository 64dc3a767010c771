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
    lstImpianto->clear();
    cboImpCliente->clear();
    try {
        const QStringList codici = Impianti_Scelta(true);
        if (!codici.isEmpty()) lstImpianto->addItem(t(897));
        lstImpianto->addItems(codici);
        for (const auto& [nome, id] : Clienti_Scelta()) cboImpCliente->addItem(nome, id);
        cboImpCliente->setCurrentIndex(-1);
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
        PctSelezione->hide();
        FraSelezione->hide();
        Abilita_Menu(MnuFile, !grdAllImpianto->isHidden());
        MnuCancella->setEnabled(false);
        if (!fraOpzioni->isHidden()) {
            Trasf_Allarmi();
            Carica_Impianti_Clienti();
            Azzera_Opzioni();
            CmdElimina->setText(t(442));
            CmdElimina->setEnabled(false);
            Abilita_Menu(MnuFile, false);
        }
    }
}

void FrmAllarmi::Azzera_Opzioni()
{
    const QDateTime ora = QDateTime::currentDateTime();
    txtadata->setText(ora.toString(QStringLiteral("dd-MM-yyyy")));
    txtaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    txtdadata->setText(ora.addDays(-1).toString(QStringLiteral("dd-MM-yyyy")));
    txtdaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
    for (QRadioButton* o : {optImpCliente, optImpianto}) {
        o->setEnabled(true);
        o->setChecked(false);
    }
    Colora(cboImpCliente, false);
    cboImpCliente->setCurrentIndex(-1);
    Colora(lstImpianto, false);
    lstImpianto->clearSelection();
    CmdVisualizza->setEnabled(false);
    for (QLineEdit* e : {txtdadata, txtdaora, txtadata, txtaora}) Colora(e, false);
}

void FrmAllarmi::Abilita_Date()
{
    for (QLineEdit* e : {txtdadata, txtdaora, txtadata, txtaora}) Colora(e, true);
}

void FrmAllarmi::optImpianto_Click()
{
    optImpianto->setChecked(true);
    Colora(lstImpianto, true);
    optImpCliente->setEnabled(false);
    if (lstImpianto->count() > 0) {
        lstImpianto->item(0)->setSelected(true);
        lstImpianto_Click();
    }
}

void FrmAllarmi::OptImpCliente_Click()
{
    optImpCliente->setChecked(true);
    Colora(cboImpCliente, true);
    optImpianto->setEnabled(false);
}

void FrmAllarmi::lstImpianto_Click()
{
    CmdVisualizza->setEnabled(true);
    CmdElimina->setEnabled(true);
    Colora(cboImpCliente, false);
    Abilita_Date();
}

void FrmAllarmi::cboImpCliente_Click()
{
    CmdVisualizza->setEnabled(true);
    CmdElimina->setEnabled(true);
    Abilita_Date();
}

bool FrmAllarmi::Limiti_Storici(QDateTime* inizio, QDateTime* fine) const
{
    const auto leggi = [](const QLineEdit* data, const QLineEdit* ora, QTime vuota) -> QDateTime {
        const auto d = Leggi_Data(data->text());
        if (!d) return {};
        if (ora->text().trimmed().isEmpty()) return QDateTime(*d, vuota);
        const auto o = Leggi_Ora(ora->text());
        return o ? QDateTime(*d, *o) : QDateTime();
    };
    // An empty time is the start of the start day and the end of the end day, as in the list's filter.
    *inizio = leggi(txtdadata, txtdaora, QTime(0, 0));
    *fine = leggi(txtadata, txtaora, QTime(23, 59, 59));
    return inizio->isValid() && fine->isValid();
}

QStringList FrmAllarmi::Impianti_Scelti() const
{
    QStringList codici;
    if (optImpianto->isChecked()) {
        const int n = lstImpianto->count();
        QItemSelectionModel* scelta = lstImpianto->selectionModel();
        const QAbstractItemModel* voci = lstImpianto->model();
        if (n > 1 && scelta->isSelected(voci->index(0, 0))) {
            // Every installation, selected as one range: item by item the selection grows quadratically.
            scelta->select(QItemSelection(voci->index(1, 0), voci->index(n - 1, 0)), QItemSelectionModel::Select);
            for (int i = 1; i < n; ++i) codici << lstImpianto->item(i)->text();
        } else {
            QList<int> righe;
            for (const QModelIndex& i : scelta->selectedIndexes())
                if (i.row() > 0) righe << i.row();
            std::sort(righe.begin(), righe.end());
            for (int r : righe) codici << lstImpianto->item(r)->text();
        }
    } else if (optImpCliente->isChecked() && cboImpCliente->currentIndex() >= 0) {
        // The customer picked, by its key.
        codici << Impianti_Scelta(true, cboImpCliente->currentData());
    }
    return codici;
}

bool FrmAllarmi::RiempiGrid()
{
    bool riuscito = true;
    bool trovati = false;
    try {
        QDateTime inizio, fine;
        if (!Limiti_Storici(&inizio, &fine))
            throw platform::PlatformError(13, QStringLiteral("The period %1 %2 - %3 %4 is no date and time")
                                                  .arg(txtdadata->text(), txtdaora->text(), txtadata->text(), txtaora->text()));
        riuscito = grdAllImpianto->Modello()->Carica(Sorgenti_Storici(Impianti_Scelti(), inizio, fine),
                                                     QStringLiteral("FrmAllarmi.Scrivi_Allarmi"));
        trovati = grdAllImpianto->Modello()->Numero_Allarmi() > 0;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.RiempiGrid"), e);
        grdAllImpianto->Modello()->Svuota();
        riuscito = false;
    }
    grdAllImpianto->In_Cima();
    CmdElimina->setEnabled(trovati && Livello_Entro(2));
    return riuscito;
}

void FrmAllarmi::CmdVisualizza_Click()
{
    if (txtdadata->text().isEmpty()) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        return;
    }
    if (txtadata->text().isEmpty()) {
        const QDateTime ora = QDateTime::currentDateTime();
        txtadata->setText(ora.toString(QStringLiteral("dd-MM-yyyy")));
        txtaora->setText(ora.toString(QStringLiteral("hh:mm:ss")));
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
    fraOpzioni->hide();
    grdAllImpianto->show();
    Abilita_Menu(MnuFile, true);
    CmdElimina->setText(t(872));
    if (!Livello_Entro(2)) CmdElimina->setEnabled(false);
    CmdEsci->setEnabled(true);
    CmdVisualizza->setEnabled(false);
}

void FrmAllarmi::CmdEsci_Click()
{
    grdAllImpianto->hide();
    fraOpzioni->show();
    CmdEsci->setEnabled(false);
    CmdVisualizza->setEnabled(true);
    Abilita_Menu(MnuFile, false);
    CmdElimina->setText(t(442));
    CmdElimina->setEnabled(true);
}

void FrmAllarmi::CmdElimina_Click()
{
    if (!fraOpzioni->isHidden()) {
        Azzera_Opzioni();
        CmdElimina->setEnabled(false);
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
    CmdElimina->setEnabled(false);
}
