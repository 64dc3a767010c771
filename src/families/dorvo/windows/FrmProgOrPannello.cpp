// The entry panel of one command, shared by the schedule, the temporary days and the current day.

#include "families/dorvo/windows/FrmProgOr.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/windows/FrmProgOrAusili.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace finestra_progor;

// ---- The entry panel of a command --------------------------------------------------------------------------

PannelloComando::PannelloComando(QWidget* parent, const Nomi& n, StatoImpianto& stato)
    : QGroupBox(parent), codice_(stato.Codice()), stato_(stato), modello_(ProgOr(stato))
{
    setObjectName(QLatin1String(n.pannello));
    auto* g = new QGridLayout(this);
    // lblOra and lblTipo have to be made first: Etichette finds them as the first two labels among
    // the direct children, so a label made above them would take one of their captions.
    auto* lblOra = Nome(new QLabel(this), n.etichettaOra);
    auto* lblTipo = Nome(new QLabel(this), n.etichettaTipo);
    TxtOraC = Nome(new QLineEdit(this), n.ora);
    TxtOraC->setMaxLength(5);
    new FiltroTasti(TxtOraC, FiltroTasti::Ora);
    CmbComandi = Nome(new QComboBox(this), n.tipi);
    CmbComandi->setMinimumContentsLength(22);
    LblDest = Nome(new QLabel(this), n.etichettaDest);
    CmbOutCom = Nome(new QComboBox(this), n.destinazioni);
    CmbOutCom->setMinimumContentsLength(22);
    LblGruppo = Nome(new QLabel(this), n.etichettaGruppo);
    TxtNumGruppo = Nome(new QLineEdit(this), n.gruppo);
    TxtNumGruppo->setMaxLength(2);
    new FiltroTasti(TxtNumGruppo, FiltroTasti::Cifre);
    PctAtt = Nome(new QGroupBox(this), n.att);
    auto* ha = new QHBoxLayout(PctAtt);
    for (int i = 0; i < 2; ++i) {
        OptAtt[size_t(i)] = Nome(new QRadioButton(PctAtt), N(n.opzioni, i));
        ha->addWidget(OptAtt[size_t(i)]);
        connect(OptAtt[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptAtt_Click(i); });
    }
    for (int i = 0; i < 2; ++i) CmdComando[size_t(i)] = Nome(new QPushButton(this), N(n.pulsanti, i));
    g->addWidget(lblOra, 0, 0);
    g->addWidget(TxtOraC, 0, 1);
    g->addWidget(lblTipo, 1, 0);
    g->addWidget(CmbComandi, 1, 1);
    g->addWidget(PctAtt, 2, 0, 1, 2);
    g->addWidget(LblDest, 3, 0);
    g->addWidget(CmbOutCom, 3, 1);
    g->addWidget(LblGruppo, 4, 0);
    g->addWidget(TxtNumGruppo, 4, 1);
    auto* hp = new QHBoxLayout;
    hp->addStretch(1);
    hp->addWidget(CmdComando[0]);
    hp->addWidget(CmdComando[1]);
    g->addLayout(hp, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    if (n.listeMute) {
        Tasti_Ignorati(CmbComandi);
        Tasti_Ignorati(CmbOutCom);
    }
    // activated is emitted for a choice by the user and not for setCurrentIndex. That is why
    // Mostra calls CmbComandi_Click itself, and why filling or clearing the lists does not change
    // the command being edited.
    connect(CmbComandi, &QComboBox::activated, this, [this] { CmbComandi_Click(); });
    connect(CmbOutCom, &QComboBox::activated, this, [this] { CmbOutCom_Click(); });
    // textChanged also answers to setText and clear. An emptied box leaves intParamCom as it was,
    // so the clear() calls in this class do not reset the parameter.
    connect(TxtNumGruppo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) intParamCom = t.toInt();
    });
    Nascondi_Destinazioni();
    setEnabled(false);
}

void PannelloComando::Etichette()
{
    const auto labels = findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The time caption and the kind caption are the first two labels made.
    if (labels.size() >= 2) {
        labels[0]->setText(T(116));
        labels[1]->setText(T(716));
    }
    LblGruppo->setText(T(319));
    PctAtt->setTitle(T(326));
    OptAtt[0]->setText(Testo_ImpiantoIntero());
    OptAtt[1]->setText(T(685));
    CmdComando[0]->setText(Leggi_Dizionario(435).trimmed());
    CmdComando[1]->setText(Leggi_Dizionario(72).trimmed());
}

void PannelloComando::Riempi_Tipi()
{
    CmbComandi->clear();
    // Item index t - 1 holds kind t, and the class relies on this wherever it computes the kind as
    // currentIndex() + 1. A combo box selects its first item when that is added, hence the -1
    // afterwards: no kind is preset.
    for (int t = 1; t <= 8; ++t) CmbComandi->addItem(Testo_TipoComando(t));
    CmbComandi->setCurrentIndex(-1);
}

void PannelloComando::Nascondi_Destinazioni()
{
    LblDest->setVisible(false);
    CmbOutCom->setVisible(false);
    LblGruppo->setVisible(false);
    TxtNumGruppo->setVisible(false);
    PctAtt->setVisible(false);
}

void PannelloComando::Scrivi_lista()
{
    // Kinds without a list of targets leave CmbOutCom untouched. The others need intTipoCom set
    // beforehand, and sector kinds also intEnte, which FrmProgOr sets when an entity or a day is
    // shown.
    if (!Settori_(intTipoCom) && !Uscita_(intTipoCom)) return;
    const QString procedura = QStringLiteral("FrmProgOr.") + objectName() + QStringLiteral(".Scrivi_lista");
    const NomiImpianto nomi(codice_, procedura);
    CmbOutCom->clear();  // a failed read offers nothing rather than the items of another kind
    if (!nomi.letto) return;
    if (Uscita_(intTipoCom)) {
        CmbOutCom->addItems(nomi.uscite);
    } else {
        if (intEnte < 1 || intEnte > 25) {
            Scrivi_LogErrore(procedura, 0, QStringLiteral("No entity chosen"));
            return;
        }
        // Entities are numbered from 1, the array from 0. Bit i of the mask admits the sector at
        // position i of ordineSettori, so a mask of 5 offers the first and the third.
        const qint32 maschera = modello_.aEnti[size_t(intEnte - 1)].Settori;
        for (int i = 0; i < nomi.ordineSettori.size() && i < Max_Settori(stato_); ++i)
            if (maschera & (1 << i)) CmbOutCom->addItem(nomi.Settore(nomi.ordineSettori[i]));
    }
    CmbOutCom->setCurrentIndex(-1);
}

void PannelloComando::CmbComandi_Click()
{
    CmdComando[0]->setEnabled(true);
    intTipoCom = CmbComandi->currentIndex() + 1;
    if (Settori_(intTipoCom)) {
        // The former choice between the whole installation and one sector is dropped, so it has to
        // be made anew; the list of sectors appears once OptAtt_Click gets the second option.
        Deseleziona(OptAtt[0]);
        Deseleziona(OptAtt[1]);
        Nascondi_Destinazioni();
        PctAtt->setVisible(true);
    } else if (Gruppo_(intTipoCom)) {
        Nascondi_Destinazioni();
        LblGruppo->setVisible(true);
        TxtNumGruppo->setVisible(true);
    } else if (Uscita_(intTipoCom)) {
        Nascondi_Destinazioni();
        LblDest->setText(T(87));
        LblDest->setVisible(true);
        CmbOutCom->setVisible(true);
        Scrivi_lista();
        if (CmbOutCom->count() == 0) Scrivi_Messaggio(T(521));
    } else if (intTipoCom == 7 || intTipoCom == 8) {
        Nascondi_Destinazioni();
        intParamCom = intAttrCom = 0;
    }
}

void PannelloComando::CmbOutCom_Click()
{
    const QString voce = CmbOutCom->currentText();
    if (CmbOutCom->currentIndex() < 0 || voce.isEmpty()) return;
    if (Settori_(intTipoCom)) {
        bool ok = false;
        int n = voce.section(QLatin1Char(' '), 0, 0).toInt(&ok);
        if (!ok || n < 1 || n > 24) return;  // an output item left in the list
        // A sector is stored as a block of eight and one bit inside it. Sector 13 gives attribute
        // 12 / 8 + 1 = 2, leaves n = 5 and so parameter 1 << 4 = 16. Componi uses the same coding.
        intAttrCom = (n - 1) / 8 + 1;
        n -= 8 * (intAttrCom - 1);
        intParamCom = 1 << (n - 1);
    } else if (Uscita_(intTipoCom)) {
        const auto u = Leggi_CodiceUscita(voce);
        if (!u) return;
        intAttrCom = u->linea;
        // Node and output share one number: node 3 with output 5 gives 53, and Mostra gets them
        // back as 53 / 16 = 3 and 53 % 16 = 5. This holds as long as the output stays below 16.
        intParamCom = 16 * u->nodo + u->uscita;
    }
}

void PannelloComando::OptAtt_Click(int indice)
{
    OptAtt[size_t(indice)]->setChecked(true);
    if (indice == 1) {
        LblDest->setText(T(326));
        LblDest->setVisible(true);
        CmbOutCom->setVisible(true);
        TxtNumGruppo->setVisible(false);
        Scrivi_lista();
    } else {
        LblDest->setVisible(false);
        CmbOutCom->setVisible(false);
        TxtNumGruppo->setVisible(false);
        // Attribute 0 means the whole installation. It cannot be mistaken for a sector, whose
        // attribute is at least 1.
        intAttrCom = intParamCom = 0;
    }
}

void PannelloComando::Mostra(const ComandoRec& c)
{
    CmdComando[0]->setEnabled(true);
    CmdComando[1]->setEnabled(true);
    TxtNumGruppo->clear();
    intTipoCom = c.Tipo;
    if (c.Tipo < 1 || c.Tipo > 8) return;
    CmbComandi->setCurrentIndex(c.Tipo - 1);
    // setCurrentIndex does not emit activated, so the handler is called directly. It shows the
    // fields that fit the kind, but for kinds 7 and 8 it also zeroes both values, so the stored
    // ones must be set after it, not before.
    CmbComandi_Click();
    // The stored values stay whatever the lists offer: a display never changes the command.
    intParamCom = c.Param;
    intAttrCom = c.Attributo;
    if (Settori_(c.Tipo)) {
        if (c.Attributo == 0) {
            OptAtt_Click(0);
            return;
        }
        OptAtt_Click(1);
        const int n = Numero_Settore(c.Param, c.Attributo);
        int trovato = -1;
        for (int i = 0; i < CmbOutCom->count(); ++i)
            if (CmbOutCom->itemText(i).section(QLatin1Char(' '), 0, 0).toInt() == n) trovato = i;
        if (trovato < 0) {  // a sector the entity no longer holds: shown by its name all the same
            const QString voce = NomiImpianto(codice_, QStringLiteral("FrmProgOr.") + objectName() + QStringLiteral(".Mostra")).Settore(n);
            // The number comes first and a space follows even without a name, because Componi and
            // CmbOutCom_Click read the sector from the text before the first space: "13 " still
            // yields 13.
            CmbOutCom->addItem(voce.isEmpty() ? QString::number(n) + QLatin1Char(' ') : voce);
            trovato = CmbOutCom->count() - 1;
        }
        CmbOutCom->setCurrentIndex(trovato);
        intParamCom = c.Param;
        intAttrCom = c.Attributo;
    } else if (Gruppo_(c.Tipo)) {
        TxtNumGruppo->setText(QString::number(c.Param));
    } else if (Uscita_(c.Tipo)) {
        const QString codice = Codice_Uscita(c.Attributo, c.Param / 16, c.Param % 16);
        int trovato = -1;
        for (int i = 0; i < CmbOutCom->count() && trovato < 0; ++i)
            if (CmbOutCom->itemText(i).startsWith(codice)) trovato = i;
        if (trovato < 0) {
            // The code alone is offered when the output is not in the list, so the stored target
            // is still shown.
            CmbOutCom->addItem(codice + QLatin1Char(' '));
            trovato = CmbOutCom->count() - 1;
        }
        CmbOutCom->setCurrentIndex(trovato);
    }
}

// Prepares the panel for a slot that holds no command. Unlike Svuota it disables both buttons;
// CmbComandi_Click enables the confirmation again once a kind is chosen.
void PannelloComando::Slot_Vuoto()
{
    Nascondi_Destinazioni();
    TxtOraC->clear();
    TxtNumGruppo->clear();
    CmdComando[0]->setEnabled(false);
    CmdComando[1]->setEnabled(false);
    CmbComandi->setCurrentIndex(-1);
    intTipoCom = intParamCom = -1;
}

void PannelloComando::Svuota()
{
    CmbComandi->setCurrentIndex(-1);
    Deseleziona(OptAtt[0]);
    Deseleziona(OptAtt[1]);
    Nascondi_Destinazioni();
    CmbOutCom->setCurrentIndex(-1);
    TxtOraC->clear();
    TxtNumGruppo->clear();
    intParamCom = intAttrCom = 0;
    // This marks the command as emptied, but the model is not touched yet. The confirmation button
    // is enabled so that Conferma_Comando can fetch the empty command from Componi and store it;
    // choosing a kind before that puts the kind in its place.
    intTipoCom = kComandoVuoto;
    CmdComando[0]->setEnabled(true);
}

void PannelloComando::Abilita(bool si)
{
    setEnabled(si);
    Colora(this, si ? Colore::Giallo : Colore::Menu);
    if (!si) Nascondi_Destinazioni();
}

QString PannelloComando::Testo_Tipo() const { return Testo_TipoComando(intTipoCom); }

// Returns the command to store, or nothing, with the message number in rifiuto for the caller to
// show. The model is not written here. The number 23 stands unless a bad time, group number or
// output replaces it with its own.
std::optional<ComandoRec> PannelloComando::Componi(int numTecno, int& rifiuto)
{
    rifiuto = 23;
    if (intTipoCom == kComandoVuoto) {
        // An emptied command must not carry a time: the box has to be blank or hold "0", the value
        // an empty command is stored with. With "08:00" still in it the confirmation is refused.
        if (!TxtOraC->text().trimmed().isEmpty() && TxtOraC->text().trimmed() != QLatin1String("0")) return std::nullopt;
        return ComandoRec{kComandoVuoto, 0, 0, QStringLiteral("0")};
    }
    // Everything is read again from what the panel shows: a kind, a target and a time chosen now.
    const int tipo = CmbComandi->currentIndex() + 1;
    if (tipo < 1 || tipo > 8 || TxtOraC->text().isEmpty()) return std::nullopt;
    intTipoCom = tipo;
    const auto ora = Controlla_Ora(TxtOraC->text());
    if (!ora) {
        rifiuto = 753;
        TxtOraC->clear();
        TxtOraC->setFocus();
        return std::nullopt;
    }
    ComandoRec c{qint16(tipo), 0, 0, *ora};
    if (Settori_(tipo)) {
        if (OptAtt[0]->isChecked()) return c;
        if (!OptAtt[1]->isChecked() || CmbOutCom->currentIndex() < 0) return std::nullopt;
        bool ok = false;
        const int n = CmbOutCom->currentText().section(QLatin1Char(' '), 0, 0).toInt(&ok);
        if (!ok || n < 1 || n > 24) return std::nullopt;
        c.Attributo = qint16((n - 1) / 8 + 1);
        c.Param = qint16(1 << ((n - 1) % 8));
    } else if (Gruppo_(tipo)) {
        if (TxtNumGruppo->text().isEmpty()) {
            TxtNumGruppo->setFocus();
            return std::nullopt;
        }
        const int g = TxtNumGruppo->text().toInt();
        if (g < 1 || g > numTecno) {
            rifiuto = 724;
            TxtNumGruppo->clear();
            TxtNumGruppo->setFocus();
            return std::nullopt;
        }
        c.Param = qint16(g);
        // intAttrCom may still hold a value from a target chosen before; a left-over 5 is stored
        // as 3 and a -1 as 0.
        c.Attributo = qint16(qBound(0, intAttrCom, 3));  // carries no meaning for a group; kept packable
    } else if (Uscita_(tipo)) {
        if (CmbOutCom->currentIndex() < 0) return std::nullopt;
        const auto u = Leggi_CodiceUscita(CmbOutCom->currentText());
        if (!u) return std::nullopt;
        if (!Entra_Uscita(*u)) {
            rifiuto = 515;
            return std::nullopt;
        }
        c.Attributo = qint16(u->linea);
        c.Param = qint16(16 * u->nodo + u->uscita);
    }
    intParamCom = c.Param;
    intAttrCom = c.Attributo;
    return c;
}
