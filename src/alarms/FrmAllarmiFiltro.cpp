// The alarm window's filter: by installation, customer, period and alarm type.
#include "alarms/FrmAllarmi.h"
#include "alarms/FrmAllarmiComune.h"

#include "alarms/ImpiantiAllarmi.h"
#include "common/Attese.h"
#include "common/LogErrore.h"
#include "shell/Navigazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using finestraAllarmi::Clessidra;
using finestraAllarmi::t;

// ---------------------------------------------------------------------------------------------------------
// Filter

bool FrmAllarmi::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The list's viewport is watched for its first paint alone: the filter is removed and the
    // pointer nulled, so this branch runs once. The histories tab is made from a zero timer, after
    // control returns to the event loop, so it does not hold up the paint, which still goes on to
    // the base class.
    if (oggetto == primaPittura_ && evento->type() == QEvent::Paint) {
        primaPittura_->removeEventFilter(this);
        primaPittura_ = nullptr;
        QTimer::singleShot(0, this, [this] { Storici(); });
        return FinestraArchivi::eventFilter(oggetto, evento);
    }
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (casella && evento->type() == QEvent::KeyPress) {
        // Only the boxes of a part already made have this filter: nothing is made here.
        const CorniceSelezione* sel = selettore_.get();
        const bool data = sel && (casella == sel->TxtDataInit || casella == sel->TxtDataEnd);
        const bool ora = sel && (casella == sel->TxtOraInit || casella == sel->TxtOraEnd);
        const QString testo = static_cast<QKeyEvent*>(evento)->text();
        // A printable character that is no digit becomes the separator of its box: typing 12/5 in
        // a date box gives 12-5, and 8:30 in a time box gives 8.30. Codes up to 32, such as
        // Backspace (8) and Enter (13), pass on unchanged. Returning true swallows the key, or the
        // typed character would follow the separator.
        if ((data || ora) && testo.size() == 1 && testo.at(0).unicode() > 32 && !testo.at(0).isDigit()) {
            casella->insert(data ? QStringLiteral("-") : QStringLiteral("."));
            return true;
        }
    }
    const SchedaStorici* sto = storici_.get();
    // The selection is queued because a mouse click gives the focus first and then places the
    // cursor, which would undo a selection made at once.
    if (casella && sto && evento->type() == QEvent::FocusIn &&
        (casella == sto->txtdadata || casella == sto->txtdaora || casella == sto->txtadata || casella == sto->txtaora))
        QMetaObject::invokeMethod(casella, &QLineEdit::selectAll, Qt::QueuedConnection);
    return FinestraArchivi::eventFilter(oggetto, evento);
}

// The button's caption is the state: 331 while no filter is in use, 442 from the opening of the
// frame until the filter is dropped. Confirming leaves it at 442, so the next click removes the
// filter and refills the list. Opening the frame does not refill it.
void FrmAllarmi::CmdSelezione_Click()
{
    CorniceSelezione& sel = Selettore();
    Clessidra clessidra;
    if (CmdSelezione->text() == t(331)) {
        CmdSelezione->setText(t(442));
        filtro.intAllarmeFiltro = 0;
        sel.FraSelezione->show();
        for (int i = 0; i < 4; ++i)
            if (sel.ChkSel[i]->isChecked()) {
                // The box is unticked before the call because ChkSel_Click reads its state; the
                // call then clears the filter bit, the summary tick and the inputs that belong to
                // it.
                sel.ChkSel[i]->setChecked(false);
                ChkSel_Click(i);
            }
        if (settori_) {  // a sector view not made yet is hidden
            settori_->DetSet->hide();
            settori_->CmdChiudi->hide();
        }
    } else if (CmdSelezione->text() == t(442)) {
        for (int i = 0; i < 4; ++i)
            if (sel.ChkSel[i]->isChecked()) {
                sel.ChkSel[i]->setChecked(false);
                ChkSel_Click(i);
            }
        CmdSelezione->setText(t(331));
        sel.FraSelezione->hide();
        sel.PctSelezione->hide();
        filtro.vntModoFiltro = 0;
        filtro.intClienteFiltro = 0;
        booSalvaDB = false;
        DipVarAll();
    }
}

void FrmAllarmi::ChkSel_Click(int i)
{
    CorniceSelezione& sel = Selettore();
    const bool scelto = sel.ChkSel[i]->isChecked();
    // Each box owns one bit of the mode: installation 1, customer 2, period 4, alarm type 8.
    // Customer and period together give 6; unticking customer leaves 4.
    const int bit = 1 << i;
    if (scelto) filtro.vntModoFiltro |= bit;
    else filtro.vntModoFiltro &= ~bit;
    sel.ChkVisSel[i]->setChecked(scelto);
    try {
        switch (i) {
        case 0:
            // Emptied on both paths: ticking again must not double the entries, and an unticked
            // box must leave no text, since CmdConferma_Click copies it into the filter.
            sel.CmbSel[0]->clear();
            sel.CmbSel[0]->setEnabled(scelto);
            if (scelto) {
                sel.CmbSel[0]->addItems(Impianti_Scelta(false));
                // Filling an empty combo box selects its first entry; -1 undoes that, so the
                // operator has to choose and CmdConferma_Click can notice a missing choice.
                sel.CmbSel[0]->setCurrentIndex(-1);
            }
            break;
        case 1:
            sel.CmbSel[1]->clear();
            sel.CmbSel[1]->setEnabled(scelto);
            if (scelto) {
                // Customers are told apart by their key: two may share a name.
                for (const auto& [nome, id] : Clienti_Scelta()) sel.CmbSel[1]->addItem(nome, id);
                sel.CmbSel[1]->setCurrentIndex(-1);
            }
            break;
        case 2:
            for (QLineEdit* e : {sel.TxtDataInit, sel.TxtDataEnd, sel.TxtOraInit, sel.TxtOraEnd}) {
                if (!scelto) e->clear();
                e->setEnabled(scelto);
            }
            break;
        case 3:
            sel.CmbAll->clear();
            sel.CmbAll->setEnabled(scelto);
            if (scelto) {
                // The fixed types in their order, then every other type an alarm is stored under (maintenance,
                // special events, panic...), as the alarm configuration offers them: each type the list shows
                // can be chosen.
                ContestoAllarmi descrizioni;
                QList<qint64> tipi(std::begin(kTipiAllarme), std::end(kTipiAllarme));
                for (qint64 codice : descrizioni.Tipi())
                    if (!tipi.contains(codice)) tipi << codice;
                for (qint64 codice : tipi) sel.CmbAll->addItem(descrizioni.Descrizione(codice), codice);
                sel.CmbAll->setCurrentIndex(-1);
            }
            break;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.ChkSel_Click"), e);
    }
}

void FrmAllarmi::CmbSel_Click(int i, int posizione)
{
    // Only the customer is stored at the choice, by key; the installation is read as text on
    // confirmation. A position of -1, as after a clear, leaves the stored key alone.
    if (i == 1 && posizione >= 0) filtro.intClienteFiltro = Selettore().CmbSel[1]->itemData(posizione).toLongLong();
}

void FrmAllarmi::CmbAll_Click(int posizione)
{
    CorniceSelezione& sel = Selettore();
    if (posizione >= 0 && posizione < sel.CmbAll->count()) filtro.intAllarmeFiltro = int(sel.CmbAll->itemData(posizione).toLongLong());
}

void FrmAllarmi::CmdConferma_Click()
{
    CorniceSelezione& sel = Selettore();
    bool scelto = false, manca = false;
    // Stops at the first ticked criterion without its value. Of the period only the start date is
    // demanded here; the other three boxes go to Limiti_Filtro as they stand.
    for (int i = 0; i < 4 && !manca; ++i) {
        if (!sel.ChkSel[i]->isChecked()) continue;
        scelto = true;
        if (i == 2 && sel.TxtDataInit->text().isEmpty()) {
            sel.TxtDataInit->setFocus();
            manca = true;
        } else if (i < 2 && sel.CmbSel[i]->currentText().isEmpty()) {
            manca = true;
        }
    }
    if (!scelto || manca) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        return;
    }
    // Bit 4 is the period box (1 << 2). Both limits must be valid before the frame is hidden, so
    // that the operator can correct the entry in place.
    if (filtro.vntModoFiltro & 4) {
        Limiti_Filtro(sel.TxtDataInit->text(), sel.TxtOraInit->text(), sel.TxtDataEnd->text(), sel.TxtOraEnd->text(),
                      &filtro.vntDataInizio, &filtro.vntDataFine);
        if (!filtro.vntDataInizio.isValid() || !filtro.vntDataFine.isValid()) {
            Suona_Beep(0);
            Scrivi_Messaggio(Leggi_Dizionario(160));
            sel.TxtDataInit->setFocus();
            return;
        }
    }
    filtro.impianto = sel.CmbSel[0]->currentText();
    sel.FraSelezione->hide();
    sel.PctSelezione->show();
    Scrivi_Messaggio(Leggi_Dizionario(144));
    // Cleared only now that the limits are in the filter, which DipVarAll works from.
    for (QLineEdit* e : {sel.TxtDataInit, sel.TxtDataEnd, sel.TxtOraInit, sel.TxtOraEnd}) e->clear();
    booSalvaDB = false;
    DipVarAll();
}

// Resets the controls and the mode but does not refill the list: the caller has to call DipVarAll
// afterwards, as MnuCancella_Click does.
void FrmAllarmi::Azzera_Filtro()
{
    CorniceSelezione& sel = Selettore();
    sel.PctSelezione->hide();
    for (int i = 0; i < 4; ++i) {
        sel.ChkSel[i]->setChecked(false);
        sel.ChkVisSel[i]->setChecked(false);
    }
    CmdSelezione->setText(t(331));
    filtro.intAllarmeFiltro = 0;
    filtro.vntModoFiltro = 0;
}
