// The time programmer's tab 0, the general values (the counts of entities, technological groups, rounds and
// access points, the legal hour, Easter, the day-type names), and the check of the panel's dimensions.

#include "families/dorvo/windows/FrmProgOr.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/dorvo/windows/FrmProgOrAusili.h"
#include "link/StatoLinea.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace finestra_progor;

// ---- Tab 0: general values ---------------------------------------------------------------------------------

void FrmProgOr::Crea_Generale(QWidget* tab)
{
    auto* g = new QGridLayout(tab);
    // The table holds the addresses of the label members, so the loop below both creates the
    // labels and fills the members. The last value, 1 to 4, tells Conta_Click and
    // CmdConferma_Click which count is meant.
    const struct { EtichettaCliccabile** lbl; const char *didascalia, *nome; int tipo; } conte[] = {
        {&LblNEnti, "Label13", "LblNEnti", 1}, {&LblNTecno, "Label14", "LblNTecno", 2},
        {&LblNRonde, "Label15", "LblNRonde", 3}, {&LblNCA, "Label16", "LblNCA", 4}};
    int r = 0;
    for (const auto& c : conte) {
        g->addWidget(Nome(new QLabel(tab), c.didascalia), r, 0);
        *c.lbl = Nome(new EtichettaCliccabile(tab), c.nome);
        (*c.lbl)->setFrameShape(QFrame::Panel);
        (*c.lbl)->setMinimumWidth(40);
        g->addWidget(*c.lbl, r, 1);
        // Copied so that the lambda holds the value itself; the table is local and gone once the
        // tab is built.
        const int tipo = c.tipo;
        connect(*c.lbl, &EtichettaCliccabile::clic, this, [this, tipo] { Conta_Click(tipo); });
        connect(*c.lbl, &EtichettaCliccabile::doppioClic, this, [this] { Picture2->setVisible(false); });
        ++r;
    }
    Picture2 = Nome(new QGroupBox(tab), "Picture2");
    auto* h2 = new QHBoxLayout(Picture2);
    h2->addWidget(Nome(new QLabel(Picture2), "Label8"));
    TxtNumG = Nome(new QLineEdit(Picture2), "TxtNumG");
    TxtNumG->setMaxLength(2);
    new FiltroTasti(TxtNumG, FiltroTasti::Cifre);
    h2->addWidget(TxtNumG);
    CmdConferma = Nome(new QPushButton(Picture2), "CmdConferma");
    h2->addWidget(CmdConferma);
    Picture2->setVisible(false);
    g->addWidget(Picture2, r++, 0, 1, 2);
    connect(CmdConferma, &QPushButton::clicked, this, &FrmProgOr::CmdConferma_Click);

    auto* opzioni = new QHBoxLayout;
    ChkAbilOraL = Nome(new QCheckBox(tab), "ChkAbilOraL");
    ChkAbilPasqua = Nome(new QCheckBox(tab), "ChkAbilPasqua");
    opzioni->addWidget(ChkAbilOraL);
    opzioni->addWidget(ChkAbilPasqua);
    opzioni->addStretch(1);
    g->addLayout(opzioni, r++, 0, 1, 3);
    // Qt sends clicked for the user's action and not for setChecked, so Visual_Generale can set
    // the ticks without writing back into the programme.
    connect(ChkAbilOraL, &QCheckBox::clicked, this, &FrmProgOr::ChkAbilOraL_Click);
    connect(ChkAbilPasqua, &QCheckBox::clicked, this, [this] { ProgOr(Stato()).intAbilPasqua = ChkAbilPasqua->isChecked() ? 1 : 0; });

    FraOra = Nome(new QGroupBox(tab), "FraOra");
    auto* go = new QGridLayout(FraOra);
    go->addWidget(Nome(new QLabel(FraOra), "Label11"), 0, 1);
    go->addWidget(Nome(new QLabel(FraOra), "Label12"), 0, 2);
    for (int i = 0; i < 2; ++i) {
        go->addWidget(Nome(new QLabel(FraOra), i == 0 ? "Label5" : "Label6"), i + 1, 0);
        LblMese[size_t(i)] = Nome(new EtichettaCliccabile(FraOra), N("LblMese", i));
        LblMese[size_t(i)]->setFrameShape(QFrame::Panel);
        LblMese[size_t(i)]->setMinimumWidth(110);
        go->addWidget(LblMese[size_t(i)], i + 1, 1);
        // Radio buttons exclude each other among the children of one parent. A widget for each row
        // keeps two independent pairs; directly under FraOra the four would allow a single choice.
        auto* settimana = Nome(new QWidget(FraOra), N("Picture7", i));
        auto* vs = new QVBoxLayout(settimana);
        OptInit[size_t(i)] = Nome(new QRadioButton(settimana), N("OptInit", i));
        OptFine[size_t(i)] = Nome(new QRadioButton(settimana), N("OptFine", i));
        vs->addWidget(OptInit[size_t(i)]);
        vs->addWidget(OptFine[size_t(i)]);
        go->addWidget(settimana, i + 1, 2);
        connect(LblMese[size_t(i)], &EtichettaCliccabile::clic, this, [this, i] { LblMese_Click(i); });
        connect(LblMese[size_t(i)], &EtichettaCliccabile::doppioClic, this, [this] { FraMese->setVisible(false); });
        // Row 0 is the change to standard time (intSettimanaS), row 1 the change to summer time.
        connect(OptInit[size_t(i)], &QRadioButton::clicked, this, [this, i] { (i == 0 ? ProgOr(Stato()).intSettimanaS : ProgOr(Stato()).intSettimanaL) = 0; });
        connect(OptFine[size_t(i)], &QRadioButton::clicked, this, [this, i] { (i == 0 ? ProgOr(Stato()).intSettimanaS : ProgOr(Stato()).intSettimanaL) = 1; });
    }
    g->addWidget(FraOra, r++, 0, 1, 3);
    Dichiara_Modifica({ChkAbilOraL, ChkAbilPasqua, FraOra});  // ticks and options go at once into the programme
    FraMese = Nome(new QGroupBox(tab), "FraMese");
    auto* vm = new QVBoxLayout(FraMese);
    LstMese = Nome(new QListWidget(FraMese), "LstMese");
    vm->addWidget(LstMese);
    FraMese->setVisible(false);
    g->addWidget(FraMese, r++, 0, 1, 3);
    connect(LstMese, &QListWidget::itemClicked, this, [this] { Lstmese_Click(); });

    auto* tipi = new QGridLayout;
    tipi->addWidget(Nome(new QLabel(tab), "Label18"), 0, 0, 1, 2);
    tipi->addWidget(Nome(new QLabel(tab), "Label20"), 1, 0, 1, 2);
    for (int k = 0; k < kNumTipologie; ++k) {
        tipi->addWidget(Nome(new QLabel(tab), N("LblNumTipo", k)), k + 2, 0);
        TxtTipologia[size_t(k)] = Nome(new QLineEdit(tab), N("TxtTipologia", k));
        TxtTipologia[size_t(k)]->setMaxLength(kLungNome);
        Dichiara_Modifica({TxtTipologia[size_t(k)]});
        new FiltroTasti(TxtTipologia[size_t(k)], FiltroTasti::NomeMuto);
        tipi->addWidget(TxtTipologia[size_t(k)], k + 2, 1);
        // textEdited comes from typing and not from setText, so neither Visual_Generale nor the
        // correction below calls this handler again.
        connect(TxtTipologia[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) {
            // Leading spaces are dropped and inner ones stay: "  Ab c" becomes "Ab c". The field
            // is rewritten only when something was removed, because setText moves the cursor to
            // the end.
            const QString s = QString(t).remove(QRegularExpression(QStringLiteral("^ +")));
            if (s != t) TxtTipologia[size_t(k)]->setText(s);
            ProgOr(Stato()).aTipologie[size_t(k)].Tipologia = Nome_Fisso16(s);
        });
    }
    tipi->setRowStretch(kNumTipologie + 2, 1);
    // By now r is 8, the rows used on the left: four counts, Picture2, the ticks, FraOra and
    // FraMese. The names span 9 rows, and the empty row 8 takes the spare height so that the
    // others stay at the top.
    g->addLayout(tipi, 0, 3, r + 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(r, 1);
}

void FrmProgOr::Visual_Generale()
{
    // Copies the programme into the tab's widgets and changes nothing in it.
    const auto& m = ProgOr(Stato());
    LblNEnti->setText(QString::number(m.intNumTotEnti));
    LblNTecno->setText(QString::number(m.intNumTotTecno));
    LblNRonde->setText(QString::number(m.intNumTotRonde));
    LblNCA->setText(QString::number(m.intNumCA));
    const bool ora = m.intAbilOraL != 0;
    ChkAbilOraL->setChecked(ora);
    FraOra->setEnabled(ora);
    for (int i = 0; i < 2; ++i) {
        // With the legal hour off the months are shown blank, but their names remain in the
        // programme.
        LblMese[size_t(i)]->setText(ora ? m.aMesiOra[size_t(i)] : QString());
        const int settimana = i == 0 ? m.intSettimanaS : m.intSettimanaL;
        // Both options are cleared first, so a stored week other than 0 or 1 leaves the pair
        // without a choice.
        Deseleziona(OptInit[size_t(i)]);
        Deseleziona(OptFine[size_t(i)]);
        if (settimana == 0) OptInit[size_t(i)]->setChecked(true);
        if (settimana == 1) OptFine[size_t(i)]->setChecked(true);
    }
    ChkAbilPasqua->setChecked(m.intAbilPasqua != 0);
    for (int k = 0; k < kNumTipologie; ++k) {
        // The stored number counts from 0 and the one shown from 1: 2 appears as 3.
        findChild<QLabel*>(N("LblNumTipo", k))->setText(QString::number(m.aTipologie[size_t(k)].NumTipologia + 1));
        // Read by its column's caption and the number its row shows ("Name 3"), not by that number alone.
        TxtTipologia[size_t(k)]->setAccessibleName(T(24) + QLatin1Char(' ') + QString::number(m.aTipologie[size_t(k)].NumTipologia + 1));
        TxtTipologia[size_t(k)]->setText(m.aTipologie[size_t(k)].Tipologia);
    }
}

void FrmProgOr::Conta_Click(int tipo)
{
    // The number of entities cannot be edited while the session is in line; the other three counts
    // can.
    if (tipo == 1 && Sessione().booInLinea) {
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    intTipoNumero = tipo;
    // Same order as the values 1 to 4 given in Crea_Generale: type 2 reads l[1], the technological
    // groups.
    const EtichettaCliccabile* l[] = {LblNEnti, LblNTecno, LblNRonde, LblNCA};
    TxtNumG->setText(l[tipo - 1]->text());
    Picture2->setVisible(true);
    TxtNumG->setFocus();
}

void FrmProgOr::CmdConferma_Click()
{
    auto& m = ProgOr(Stato());
    // Stores the count chosen by Conta_Click. An empty field is ignored and the box stays open, as
    // it does when a value is turned down, so the number can be corrected.
    if (TxtNumG->text().isEmpty() || intTipoNumero < 1 || intTipoNumero > 4) return;
    const int n = TxtNumG->text().toInt();
    // Only the access points have a limit of their own; entities, groups and rounds share
    // intMaxEnti. The limit itself is accepted: with 25, 25 passes and 26 does not.
    const int limite = intTipoNumero == 4 ? m.intMaxCA : m.intMaxEnti;
    if (n > limite) {
        Suona_Beep(3);
        Scrivi_Messaggio(T(714) + QLatin1Char(' ') + QString::number(limite));
        return;
    }
    if (intTipoNumero == 1) {
        // The budget divides by the entity count: at least one entity.
        if (n < 1) {
            Suona_Beep(3);
            Scrivi_Messaggio(T(725));
            return;
        }
        // A new number of entities needs the user's consent. An answer other than -1 closes the
        // box with the programme unchanged.
        if (Mostra_MsgBox(2, Leggi_Dizionario(527), T(730), T(731)) != -1) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(455));
            Picture2->setVisible(false);
            return;
        }
        // The count is set before Imposta_NumEnti, which receives the programme alone. The label
        // then shows intNumTotEnti, the total in the programme, rather than the text typed.
        m.intNumEnti = qint16(n);
        Imposta_NumEnti(m);
        LblNEnti->setText(QString::number(m.intNumTotEnti));
    } else if (intTipoNumero == 2) {
        // The count and its total are written together; Visual_Generale shows the total, so
        // setting one alone would leave the tab out of step.
        m.intNumTecno = m.intNumTotTecno = qint16(n);
        LblNTecno->setText(TxtNumG->text());
    } else if (intTipoNumero == 3) {
        m.intNumRonde = m.intNumTotRonde = qint16(n);
        LblNRonde->setText(TxtNumG->text());
    } else {
        m.intNumCoAccessi = m.intNumCA = qint16(n);
        LblNCA->setText(TxtNumG->text());
    }
    Picture2->setVisible(false);
}

void FrmProgOr::ChkAbilOraL_Click()
{
    // Unticking empties the two month labels on screen, while the months and weeks in the
    // programme are left as they are.
    const bool si = ChkAbilOraL->isChecked();
    if (!si) {
        LblMese[0]->clear();
        LblMese[1]->clear();
    }
    FraOra->setEnabled(si);
    ProgOr(Stato()).intAbilOraL = si ? 1 : 0;
}

void FrmProgOr::LblMese_Click(int riga)
{
    // Remembers which of the two changes the month is for; Lstmese_Click reads it when a month is
    // picked.
    intMeseSel = riga;
    FraMese->setVisible(true);
    LstMese->clear();
    // Twelve consecutive texts, one for each month, so list row 0 is month 1 and row 11 is month
    // 12.
    for (int i = 702; i <= 713; ++i) LstMese->addItem(T(i));
}

void FrmProgOr::Lstmese_Click()
{
    const int r = LstMese->currentRow();
    if (r < 0 || intMeseSel < 0 || intMeseSel > 1) return;
    auto& m = ProgOr(Stato());
    const QString t = LstMese->currentItem()->text();
    // The comparison must come before the label takes the new text, or the two would be equal each
    // time. Picking the month already shown does not count as an edit.
    if (LblMese[size_t(intMeseSel)]->text() != t) Segna_Digitato();  // a month picked is an edit, as a name typed
    LblMese[size_t(intMeseSel)]->setText(t);
    m.aMesiOra[size_t(intMeseSel)] = Nome_Fisso16(t, kLungMese);
    // The month is kept as a name and as a number, and both must change together. Row 9 stores 10.
    m.aNumMeseOra[size_t(intMeseSel)] = qint16(r + 1);
}

void FrmProgOr::CmdEnti_Click()
{
    // Polling stops before the check with the panel and is armed again once the check returns,
    // whatever its outcome.
    Ferma_PollStato();
    // A count that was not stored is not taken over: memory goes back to the database, and the check counts
    // as not agreed.
    const EsitoConfig esito = Up_PO_Config(this, Impianto().strCodiceImp, ProgOr(Stato()), booConfigRifiutata, [this] {
        // The panel's count is written only with the right to save.
        if (!Permesso(Diritto::Salva)) {
            // Returning false tells Up_PO_Config that the count was not stored; the reload has
            // already put the database's values back in memory.
            Suona_Beep(3);
            Carica_Generale();
            Scrivi_Messaggio(Leggi_Dizionario(850));
            return false;
        }
        // A model that was not read whole is no programme to write under the panel's count.
        if (!Verifica_DatiLetti()) {
            Carica_Generale();
            return false;
        }
        // The reload follows a failed save as well as a good one, so memory ends up with what the
        // database holds in both cases.
        const bool salvato = Salva_ProgOr(ProgOr(Stato()), Impianto(), 0, 0);
        if (!salvato) Rifiuta(851);
        Carica_Generale();
        return salvato;
    });
    Riarma_PollDorvo(Impianto());
    // Left on only where no comparison was made, to try again; a check that asked nothing leaves it as it was.
    if (esito != EsitoConfig::AltroImpianto) CmdEnti->setEnabled(CmdEnti_Abilitato(esito));
    // The transfers follow this check alone: open while it agrees, closed after one that did not.
    const bool nostro = !booConfigRifiutata && Sessione_Di(Impianto());
    // Read after Up_PO_Config, which receives booConfigRifiutata. The session must also belong to
    // this plant, so an agreed check alone does not open the transfers.
    Abilita_Menu(MnuTrasferimento, nostro);
    // Tab 6 opens and closes together with the transfer menu.
    SSTab1->setTabEnabled(6, nostro);
    // After an adopted count the programme was loaded again, so the tab is redrawn from it; other
    // outcomes leave the screen as it is.
    if (esito == EsitoConfig::Adottata) Visualizza_Tab();
}
