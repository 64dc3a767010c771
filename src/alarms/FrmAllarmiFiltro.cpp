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

using finestraAllarmi::Clessidra;
using finestraAllarmi::t;

// ---------------------------------------------------------------------------------------------------------
// Filter

bool FrmAllarmi::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (casella && evento->type() == QEvent::KeyPress) {
        const bool data = casella == TxtDataInit || casella == TxtDataEnd;
        const bool ora = casella == TxtOraInit || casella == TxtOraEnd;
        const QString testo = static_cast<QKeyEvent*>(evento)->text();
        if ((data || ora) && testo.size() == 1 && testo.at(0).unicode() > 32 && !testo.at(0).isDigit()) {
            casella->insert(data ? QStringLiteral("-") : QStringLiteral("."));
            return true;
        }
    }
    if (casella && evento->type() == QEvent::FocusIn &&
        (casella == txtdadata || casella == txtdaora || casella == txtadata || casella == txtaora))
        QMetaObject::invokeMethod(casella, &QLineEdit::selectAll, Qt::QueuedConnection);
    return FinestraArchivi::eventFilter(oggetto, evento);
}

void FrmAllarmi::CmdSelezione_Click()
{
    Clessidra clessidra;
    if (CmdSelezione->text() == t(331)) {
        CmdSelezione->setText(t(442));
        filtro.intAllarmeFiltro = 0;
        FraSelezione->show();
        for (int i = 0; i < 4; ++i)
            if (ChkSel[i]->isChecked()) {
                ChkSel[i]->setChecked(false);
                ChkSel_Click(i);
            }
        DetSet->hide();
        CmdChiudi->hide();
    } else if (CmdSelezione->text() == t(442)) {
        for (int i = 0; i < 4; ++i)
            if (ChkSel[i]->isChecked()) {
                ChkSel[i]->setChecked(false);
                ChkSel_Click(i);
            }
        CmdSelezione->setText(t(331));
        FraSelezione->hide();
        PctSelezione->hide();
        filtro.vntModoFiltro = 0;
        filtro.intClienteFiltro = 0;
        booSalvaDB = false;
        DipVarAll();
    }
}

void FrmAllarmi::ChkSel_Click(int i)
{
    const bool scelto = ChkSel[i]->isChecked();
    const int bit = 1 << i;
    if (scelto) filtro.vntModoFiltro |= bit;
    else filtro.vntModoFiltro &= ~bit;
    ChkVisSel[i]->setChecked(scelto);
    try {
        switch (i) {
        case 0:
            CmbSel[0]->clear();
            CmbSel[0]->setEnabled(scelto);
            if (scelto) {
                CmbSel[0]->addItems(Impianti_Scelta(false));
                CmbSel[0]->setCurrentIndex(-1);
            }
            break;
        case 1:
            CmbSel[1]->clear();
            CmbSel[1]->setEnabled(scelto);
            if (scelto) {
                // Customers are told apart by their key: two may share a name.
                for (const auto& [nome, id] : Clienti_Scelta()) CmbSel[1]->addItem(nome, id);
                CmbSel[1]->setCurrentIndex(-1);
            }
            break;
        case 2:
            for (QLineEdit* e : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) {
                if (!scelto) e->clear();
                e->setEnabled(scelto);
            }
            break;
        case 3:
            CmbAll->clear();
            CmbAll->setEnabled(scelto);
            if (scelto) {
                // The fixed types in their order, then every other type an alarm is stored under (maintenance,
                // special events, panic...), as the alarm configuration offers them: each type the list shows
                // can be chosen.
                ContestoAllarmi descrizioni;
                QList<qint64> tipi(std::begin(kTipiAllarme), std::end(kTipiAllarme));
                for (qint64 codice : descrizioni.Tipi())
                    if (!tipi.contains(codice)) tipi << codice;
                for (qint64 codice : tipi) CmbAll->addItem(descrizioni.Descrizione(codice), codice);
                CmbAll->setCurrentIndex(-1);
            }
            break;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.ChkSel_Click"), e);
    }
}

void FrmAllarmi::CmbSel_Click(int i, int posizione)
{
    if (i == 1 && posizione >= 0) filtro.intClienteFiltro = CmbSel[1]->itemData(posizione).toLongLong();
}

void FrmAllarmi::CmbAll_Click(int posizione)
{
    if (posizione >= 0 && posizione < CmbAll->count()) filtro.intAllarmeFiltro = int(CmbAll->itemData(posizione).toLongLong());
}

void FrmAllarmi::CmdConferma_Click()
{
    bool scelto = false, manca = false;
    for (int i = 0; i < 4 && !manca; ++i) {
        if (!ChkSel[i]->isChecked()) continue;
        scelto = true;
        if (i == 2 && TxtDataInit->text().isEmpty()) {
            TxtDataInit->setFocus();
            manca = true;
        } else if (i < 2 && CmbSel[i]->currentText().isEmpty()) {
            manca = true;
        }
    }
    if (!scelto || manca) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        return;
    }
    if (filtro.vntModoFiltro & 4) {
        Limiti_Filtro(TxtDataInit->text(), TxtOraInit->text(), TxtDataEnd->text(), TxtOraEnd->text(),
                      &filtro.vntDataInizio, &filtro.vntDataFine);
        if (!filtro.vntDataInizio.isValid() || !filtro.vntDataFine.isValid()) {
            Suona_Beep(0);
            Scrivi_Messaggio(Leggi_Dizionario(160));
            TxtDataInit->setFocus();
            return;
        }
    }
    filtro.impianto = CmbSel[0]->currentText();
    FraSelezione->hide();
    PctSelezione->show();
    Scrivi_Messaggio(Leggi_Dizionario(144));
    for (QLineEdit* e : {TxtDataInit, TxtDataEnd, TxtOraInit, TxtOraEnd}) e->clear();
    booSalvaDB = false;
    DipVarAll();
}

void FrmAllarmi::Azzera_Filtro()
{
    PctSelezione->hide();
    for (int i = 0; i < 4; ++i) {
        ChkSel[i]->setChecked(false);
        ChkVisSel[i]->setChecked(false);
    }
    CmdSelezione->setText(t(331));
    filtro.intAllarmeFiltro = 0;
    filtro.vntModoFiltro = 0;
}
