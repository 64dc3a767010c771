// The sectors window (see FrmSettori.h).

#include "programming/FrmSettori.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/Codec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/FamigliaCorrente.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Controlli.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

// Keeps the sectors of one installation in aSettori and shows them through twelve fixed rows,
// where row r stands for entry VsbSettori->value() + r. Leggi_Archivio fills the array and the
// stored count, Visual_PaginaSettori draws the page from them, and the row handlers write each
// name or mode straight back, so scrolling loses nothing. The count being edited (intNumSettori)
// stays apart from the stored one (intMaxSettori) until Salva has written the store. Transfers
// work on the store and the shared codec state, not on the rows, so an upload ends by loading the
// window again. The printed list is read afresh from the store as well.
TRAVINEL_REGISTRA_FINESTRA(FrmSettori);

namespace {

using testo_dizionario::T;
// The model's bus sectors go past 12: a fourth transfer step.
bool Oltre_Dodici(const AttivatoriModello& parte) { return parte.settoriBus > 12; }
// A stored name of exactly sixteen blanks counts as no name: Visual_PaginaSettori leaves its box
// empty instead of filling it with spaces.
const QString kVuoto16(16, QLatin1Char(' '));

QLabel* Etichetta(QWidget* padre, const char* nome, const QString& testo)
{
    auto* l = Crea<QLabel>(padre, QLatin1String(nome));
    l->setText(testo);
    return l;
}

}  // namespace

FrmSettori::FrmSettori() : FinestraStrutture(QStringLiteral("FrmSettori"), 552, "Label14", "Label15")
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    const bool pask = Pask();
    auto* riga = new QHBoxLayout;
    riga->addWidget(Etichetta(this, "Label4", T(36) + QLatin1Char(' ') + Leggi_Dizionario(326)));
    TxtNSect = Crea<QLineEdit>(this, QStringLiteral("TxtNSect"));
    TxtNSect->setMaxLength(2);
    TxtNSect->setFixedWidth(TxtNSect->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    // The filter lets only digits and editing keys through. Text pasted with the mouse sends no
    // key press, so TxtNSect_Change has to check the content again.
    TxtNSect->installEventFilter(this);
    riga->addWidget(TxtNSect);
    riga->addStretch(1);
    Contenuto()->addLayout(riga);

    FraSettori = Crea<QGroupBox>(this, QStringLiteral("FraSettori"));
    FraSettori->setTitle(T(608));
    auto* esterno = new QHBoxLayout(FraSettori);
    auto* g = new QGridLayout;
    g->addWidget(Etichetta(FraSettori, "Label11", T(24)), 0, 1);
    g->addWidget(Etichetta(FraSettori, "Label7", T(609)), 0, 2);
    // Modes 1 and 2 carry other captions on a wireless installation (933 and 932 in place of 610
    // and 611). MnuStampaP_Click chooses between the same pairs, so a change here belongs there
    // too.
    g->addWidget(Etichetta(FraSettori, "Label8", pask ? Leggi_Dizionario(933) : T(610)), 0, 3);
    g->addWidget(Etichetta(FraSettori, "Label10", pask ? Leggi_Dizionario(932) : T(611)), 0, 4);
    for (int r = 0; r < kRighe; ++r) {
        const QString n = QString::number(r);
        LblSettore[r] = Crea<QLabel>(FraSettori, QStringLiteral("LblSettore_") + n);
        LblSettore[r]->setMinimumWidth(LblSettore[r]->fontMetrics().horizontalAdvance(QStringLiteral("000")));
        TxtNomina[r] = Crea<QLineEdit>(FraSettori, QStringLiteral("TxtNomina_") + n);
        TxtNomina[r]->setMaxLength(pask ? 10 : 16);
        TxtNomina[r]->setMinimumWidth(TxtNomina[r]->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 14);
        TxtNomina[r]->installEventFilter(this);
        // A row's options exclude one another within the row only (Opzione_Click), and an uploaded mode
        // outside them shows none chosen.
        OptAttivazione[r] = Crea<QRadioButton>(FraSettori, QStringLiteral("OptAttivazione_") + n);
        OptAutoescludi[r] = Crea<QRadioButton>(FraSettori, QStringLiteral("OptAutoescludi_") + n);
        OptNoOn[r] = Crea<QRadioButton>(FraSettori, QStringLiteral("OptNoOn_") + n);
        g->addWidget(LblSettore[r], r + 1, 0);
        g->addWidget(TxtNomina[r], r + 1, 1);
        // The mode stored for each option, in column order. Visual_PaginaSettori and Opzione_Click
        // compare Prog with the column index itself, so these values must stay equal to their
        // positions.
        const quint8 prog[] = {0, 1, 2};
        QRadioButton* opzioni[] = {OptAttivazione[r], OptAutoescludi[r], OptNoOn[r]};
        for (int k = 0; k < 3; ++k) {
            opzioni[k]->installEventFilter(this);
            g->addWidget(opzioni[k], r + 1, 2 + k, Qt::AlignHCenter);
            // All 36 buttons share FraSettori as parent, and Qt would otherwise treat them as one
            // exclusive group: choosing a mode in one row would clear the other rows.
            opzioni[k]->setAutoExclusive(false);
            // clicked comes from the user and not from setChecked, so redrawing a page does not
            // write modes back into the array.
            connect(opzioni[k], &QRadioButton::clicked, this, [this, r, p = prog[k]] { Opzione_Click(r, p); });
        }
        // textEdited, unlike textChanged, stays silent on clear() and setText(). With textChanged,
        // the clearing at the start of Visual_PaginaSettori would erase the names held in the
        // array.
        connect(TxtNomina[r], &QLineEdit::textEdited, this, [this, r](const QString& t) {
            // With the bar at 5, row 3 edits entry 8, which is sector 9. Rows hanging past the end
            // of the array have no entry to write.
            const int e = VsbSettori->value() + r;
            if (e < kMaxVociSettori) aSettori[std::size_t(e)].Nomina = t;
        });
    }
    esterno->addLayout(g, 1);
    VsbSettori = Crea<QScrollBar>(FraSettori, QStringLiteral("VsbSettori"));
    VsbSettori->setOrientation(Qt::Vertical);
    VsbSettori->setPageStep(1);
    // A wireless installation has no visible bar: its value stays at 0 and row r is simply entry
    // r.
    VsbSettori->setVisible(!pask);
    esterno->addWidget(VsbSettori);
    Contenuto()->addWidget(FraSettori, 1);
    Dichiara_Modifica({TxtNSect, FraSettori});
    Completa_Layout();

    CmdSalva = Crea<QPushButton>(this, QStringLiteral("CmdSalva"));
    CmdSalva->setText(T(74));
    CmdAnnulla = Crea<QPushButton>(this, QStringLiteral("CmdAnnulla"));
    CmdAnnulla->setText(T(442));
    // Both buttons go in at position 0, so the one inserted last, Save, ends up first, with Cancel
    // next to it.
    RigaPulsanti()->insertWidget(0, CmdAnnulla);
    RigaPulsanti()->insertWidget(0, CmdSalva);
    Imposta_Menu();
    if (QAction* proprio = Voce(this, QStringLiteral("MnuProg_7"))) {
        proprio->setCheckable(true);
        proprio->setChecked(true);
    }
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    PMessaggi->setText(Testo_Riposo());

    connect(TxtNSect, &QLineEdit::textChanged, this, &FrmSettori::TxtNSect_Change);
    connect(VsbSettori, &QScrollBar::valueChanged, this, &FrmSettori::Visual_PaginaSettori);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FrmSettori::CmdAnnulla_Click);

    // The order matters: the load sets intMaxSettori, the page draws no sector past intNumSettori,
    // and the final setText runs TxtNSect_Change, already connected, which sets the range of the
    // bar and draws again.
    DB_Settori();
    intNumSettori = intMaxSettori;
    Visual_PaginaSettori();
    TxtNSect->setText(QString::number(intMaxSettori));
}

FrmSettori::~FrmSettori() = default;

const AttivatoriModello& FrmSettori::Parte() const { return Attivatori_Impianto(Impianto()); }

bool FrmSettori::Pask() const { return Parte().senzaFili; }

int FrmSettori::Limite() const
{
    // The wireless limit comes from the store, so it is 0 until a load has succeeded, and every
    // positive count is then refused. The bus limit belongs to the model and needs no load.
    if (Pask()) return intLimSettori;
    return Parte().settoriBus;
}

bool FrmSettori::DB_Settori()
{
    return Esito_Caricamento(Leggi_Archivio());
}

bool FrmSettori::Leggi_Archivio()
{
    try {
        // Everything is read into a local first. If the read throws, the labels, counts and
        // entries on the window keep their earlier values, and the false result tells
        // Esito_Caricamento that they are not a fresh load.
        const ArchivioSettori a = Leggi_Settori(Impianto().strCodiceImp, Pask());
        LblUCD->setText(a.LblUCD);
        LblUSD->setText(a.LblUSD);
        intMaxSettori = a.intMaxSettori;
        intLimSettori = a.intLimSettori;
        StatoArchivi(Stato()).intMaxSettori = intMaxSettori;
        // Every entry comes from this installation's store: none keeps what another installation held.
        aSettori = a.aSettori;
        // The value of the bar is the index of the first entry shown: 24 sectors give 0 to 23, and
        // at 23 only sector 24 is on the page. The max keeps an empty installation at 0 instead of
        // -1.
        VsbSettori->setMaximum(std::max(0, intMaxSettori - 1));
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSettori.DB_Settori"), e);
        return false;
    }
}

void FrmSettori::Visual_PaginaSettori()
{
    const int v = VsbSettori->value();
    // Every row is emptied and disabled before any is filled, so the loop below can stop at the
    // first missing sector and leave the remaining rows blank.
    for (int r = 0; r < kRighe; ++r) {
        LblSettore[r]->clear();
        TxtNomina[r]->clear();
        TxtNomina[r]->setEnabled(false);
        for (QRadioButton* o : {OptAttivazione[r], OptAutoescludi[r], OptNoOn[r]}) {
            o->setChecked(false);
            o->setEnabled(false);
        }
    }
    for (int r = 0; r < kRighe && v + r < kMaxVociSettori; ++r) {
        const SettoreRec& e = aSettori[std::size_t(v + r)];
        // Number 0 marks an entry not in use. Entries past the edited count are hidden but not
        // erased, so going from 20 to 8 and back to 20 brings the names of 9 to 20 back.
        if (e.Num_Settore == 0 || e.Num_Settore > intNumSettori) break;
        TxtNomina[r]->setEnabled(true);
        LblSettore[r]->setText(QString::number(e.Num_Settore));
        if (e.Nomina != kVuoto16) TxtNomina[r]->setText(Nome_Visibile(e.Nomina));
        QRadioButton* opzioni[] = {OptAttivazione[r], OptAutoescludi[r], OptNoOn[r]};
        for (int k = 0; k < 3; ++k) {
            opzioni[k]->setEnabled(true);
            opzioni[k]->setChecked(e.Prog == k);
        }
    }
}

void FrmSettori::TxtNSect_Change()
{
    bool numero = false;
    const int n = TxtNSect->text().toInt(&numero);
    if (TxtNSect->text().isEmpty() || !numero || n < 0) return;  // a pasted text that is no count is ignored
    if (n > Limite()) {
        Suona_Beep(3);
        Scrivi_Messaggio(T(669) + QLatin1Char(' ') + QString::number(Limite()));
        // setText comes back through this method with the stored count, which restores the page
        // along with the box.
        TxtNSect->setText(QString::number(intMaxSettori));
        return;
    }
    intNumSettori = qint16(n);
    // Changing the maximum or the value could emit valueChanged and draw a page before the new
    // entries have their numbers. The bar is silenced and the page is drawn once, at the end.
    VsbSettori->blockSignals(true);
    VsbSettori->setMaximum(std::max(0, n - 1));
    VsbSettori->setValue(0);
    VsbSettori->blockSignals(false);
    // Entries past the stored count may have no number yet, and without one Visual_PaginaSettori
    // would stop there. With 10 stored and 14 typed, entries 10 to 13 become sectors 11 to 14. The
    // loop has no bound of its own: Limite() must not exceed kMaxVociSettori.
    for (int i = intMaxSettori; i < n; ++i) aSettori[std::size_t(i)].Num_Settore = qint16(i + 1);
    Visual_PaginaSettori();
}

bool FrmSettori::eventFilter(QObject* o, QEvent* e)
{
    if (o == TxtNSect && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // On a wireless installation the accepted keys start at 1, so 0 is refused with a beep
        // just as a letter is.
        const bool cifra = t.size() == 1 && t.at(0) >= QLatin1Char(Pask() ? '1' : '0') && t.at(0) <= QLatin1Char('9');
        const bool navigazione = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
                                 k->key() == Qt::Key_Right || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                                 k->key() == Qt::Key_Home || k->key() == Qt::Key_End;
        if (!cifra && !navigazione) {
            Suona_Beep(0);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && o != TxtNSect) {
        // The bar comes back at the end of Salva and in CmdAnnulla_Click.
        VsbSettori->setEnabled(false);  // from the first edit the page stays until saving or cancelling
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        for (int r = 0; r < kRighe; ++r)
            if (o == TxtNomina[r] && TxtNomina[r]->isEnabled()) {
                // A double click erases the whole name. clear() does not emit textEdited, so the
                // entry in the array has to be emptied separately, or the old name would return at
                // the next redraw.
                TxtNomina[r]->clear();
                const int i = VsbSettori->value() + r;
                if (i < kMaxVociSettori) aSettori[std::size_t(i)].Nomina.clear();
                return true;
            }
    }
    return FinestraIntera::eventFilter(o, e);
}

void FrmSettori::Opzione_Click(int riga, quint8 prog)
{
    const int i = VsbSettori->value() + riga;
    if (i >= kMaxVociSettori) return;
    if (aSettori[std::size_t(i)].Prog != prog) Segna_Digitato();  // a mode chosen is an edit, as a name typed
    aSettori[std::size_t(i)].Prog = prog;
    QRadioButton* opzioni[] = {OptAttivazione[riga], OptAutoescludi[riga], OptNoOn[riga]};
    // All three are set again because the buttons are not exclusive: clicking the option already
    // chosen would switch it off, and here it is switched back on.
    for (int k = 0; k < 3; ++k) opzioni[k]->setChecked(k == prog);
}

void FrmSettori::Salva()
{
    if (!Verifica_DatiLetti()) return;
    const int m = intMaxSettori;
    bool numero = false;
    const int n = TxtNSect->text().toInt(&numero);
    // Zero passes while it is being typed, since TxtNSect_Change accepts it, but it cannot be
    // saved. A count above the limit does not get this far, as that method has already put the
    // stored one back.
    if (TxtNSect->text().isEmpty() || !numero || n <= 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(615));
        TxtNSect->setText(QString::number(m));
        return;
    }
    const QString codice = Impianto().strCodiceImp;
    {
        TrasferimentoFinestra occupato(this);
        try {
            // Only a smaller count can leave something assigned to a sector that goes away, so an
            // equal or larger one skips the search. The model's own check is used where it has
            // one, the common one otherwise.
            if (n < m) {
                const auto& parte = Parte();
                const auto dispositivo =
                    parte.settoreInUso ? parte.settoreInUso(codice, n) : Dispositivo_OltreSettori(codice, n);
                if (dispositivo) {
                    // The guard declared above still holds the window disabled, so it is enabled
                    // here before the message is shown.
                    setEnabled(true);
                    Suona_Beep(3);
                    Mostra_MsgBox(1, Leggi_Dizionario(527), *dispositivo, T(684));
                    TxtNSect->setText(QString::number(m));
                    Scrivi_Messaggio(Leggi_Dizionario(107));
                    VsbSettori->setEnabled(true);
                    return;
                }
            }
            // A failed write throws past the lines below: both copies of the count keep the old
            // value, no operation is logged and the edits are not marked as saved.
            Salva_Settori(codice, n, aSettori);
            intMaxSettori = qint16(n);
            StatoArchivi(Stato()).intMaxSettori = qint16(n);
            MemOperazione_Impianto(74, 552, Impianto().strIdCliente, Impianto().strCodiceImpLog);
            Dati_Salvati();
            Suona_Beep(0);
            Scrivi_Messaggio(Leggi_Dizionario(430));
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmSettori.CmdSalva_Click"), e);
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(107));
        }
    }
    VsbSettori->setEnabled(true);
}

void FrmSettori::CmdAnnulla_Click()
{
    VsbSettori->setEnabled(true);
    Suona_Beep(0);
    DB_Settori();
    // The signal is held back because the count, the bar and the page are put right below, in that
    // order.
    TxtNSect->blockSignals(true);
    TxtNSect->setText(QString::number(intMaxSettori));
    TxtNSect->blockSignals(false);
    intNumSettori = intMaxSettori;
    VsbSettori->setValue(0);
    // setValue(0) emits nothing when the bar is already at 0, so the page is drawn explicitly.
    Visual_PaginaSettori();
    Dati_Salvati();  // the stored sectors in place of what was typed
    Scrivi_Messaggio(Leggi_Dizionario(438));
}

void FrmSettori::MenuImpianto_Click(const QString& matrice, int indice)
{
    // The wireless family's own entry loads the window anew, its edits dropped.
    if (Pask() && matrice == QLatin1String("MnuProg") && indice == 7) {
        Cambia_Form(this, objectName());
        return;
    }
    FinestraStrutture::MenuImpianto_Click(matrice, indice);
}

// ---- transfers

double FrmSettori::Frazione_Passo() const { return Oltre_Dodici(Parte()) && intSettoriTrasf_ >= 13 ? 1.0 / 4 : 1.0 / 3; }

void FrmSettori::Fine_Carico()
{
    controllo_progress();
    if (caricoFallito_) {
        Chiudi_Progresso(true);
        return;
    }
    // The upload has gone into the store, so the window takes its new content from there.
    DB_Settori();
    Visual_PaginaSettori();
    Attendi_Secondi(1);
    Chiudi_Progresso(true);
    TxtNSect->blockSignals(true);
    TxtNSect->setText(QString::number(intMaxSettori));
    TxtNSect->blockSignals(false);
    // Called directly rather than through the signal: an upload with the same number of sectors
    // leaves the text as it was, and textChanged would not fire.
    TxtNSect_Change();  // the edited count follows the stored one
}

void FrmSettori::Fine_Scarico(bool fallito)
{
    if (fallito) {
        Chiudi_Progresso(true);
        return;
    }
    // After a good download the progress display stays open, because the sectors are then read
    // back and Fine_Carico closes it.
    if (Impostazioni().intTipoLinea == 0) Arma_PollStato(Impianto().strCodiceImp);
    Scrivi_Messaggio(Leggi_Dizionario(121));
    Attendi_Secondi(2);
}

bool FrmSettori::Passi_Carico()
{
    return Esegui_Carico([&](const Corsa& k) {
        k.caption(windowTitle());
        const auto& parte = Parte();
        // A model with its own transfer routine does the whole job; the two block requests below
        // are for the others.
        if (parte.caricoSettori) {
            parte.caricoSettori(k, Impianto().strCodiceImp);
            return;
        }
        QByteArray r = k.richiedi_o_fallisci(QStringLiteral("UP_SETTORI_01_12"));
        k.tick();
        // The first byte of the reply is the number of sectors, read as unsigned; an empty reply
        // counts as 0.
        intSettoriTrasf_ = r.isEmpty() ? 0 : quint8(r.at(0));
        StatoCodec().intSettoriTrasf = qint16(intSettoriTrasf_);
        // The second block is asked for only when the model can go past 12 and the panel reports
        // more than 12. With 12 or fewer the first reply is complete; with 20 the second is
        // appended, and the codec gets both as one array.
        if (Oltre_Dodici(parte) && intSettoriTrasf_ > 12) {
            Attendi_Secondi(2);
            k.caption(windowTitle());
            StatoSequenza().strRispCarico2 = k.richiedi_o_fallisci(QStringLiteral("UP_SETTORI_13_24"));
            k.tick();
            r += StatoSequenza().strRispCarico2;
        }
        if (Impostazioni().intTipoLinea == 0) Arma_PollStato(Impianto().strCodiceImp);
        const RisultatoCarico rs = parte.caricaSettoriBus ? parte.caricaSettoriBus(Contesto(), r) : RisultatoCarico{};
        k.verifica(rs);
    });
}

bool FrmSettori::Passi_Scarico()
{
    return Esegui_Scarico([&](const Corsa& k) {
        k.caption(windowTitle());
        const auto& parte = Parte();
        if (parte.scaricoSettori) {
            parte.scaricoSettori(k, Impianto().strCodiceImp);
            return;
        }
        const auto scarica = [&](const ContestoCodec& c, int& settori) {
            return parte.scaricaSettoriBus ? parte.scaricaSettoriBus(c, settori) : RisultatoScarico{};
        };
        ContestoCodec c = Contesto();
        // The first sector of the block is set both in this copy of the context and in the shared
        // codec state, and both move to 13 for the second block.
        c.intPrimoSettore = 1;
        StatoCodec().intPrimoSettore = 1;
        int settori = 0;
        const RisultatoScarico primo = scarica(c, settori);
        // The builder hands back the number of sectors through its reference argument, and that
        // number decides whether the block from 13 is sent.
        intSettoriTrasf_ = settori;
        StatoCodec().intSettoriTrasf = qint16(intSettoriTrasf_);
        k.payload(primo);
        k.tick();
        k.invia(QStringLiteral("DN_SETTORI_01_12"));
        k.tick();
        if (Oltre_Dodici(parte) && intSettoriTrasf_ > 12) {
            c.intPrimoSettore = 13;
            StatoCodec().intPrimoSettore = 13;
            k.payload(scarica(c, settori));
            k.invia(QStringLiteral("DN_SETTORI_13_24"));
            k.tick();
        }
    });
}

// ---- printout

void FrmSettori::MnuStampaP_Click()
{
    // The title, the selection and the count are copied here, so the print function works from its
    // own values and uses no member of the window.
    const QString titolo = windowTitle();
    const bool pask = Pask();
    const int righe = intMaxSettori;
    const ImpiantoScelto sel = Impianto();
    registro::Esegui_Stampa(this, QStringLiteral("FrmSettori.MnuStampaP_Click"), [=] {
        platform::printer::PrintDocument doc;
        StampaIntestazione(doc, titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp), QString());
        try {
            // Read from the store again, so edits not yet saved do not appear on paper.
            const ArchivioSettori a = Leggi_Settori(sel.strCodiceImp, pask);
            doc.text(T(36) + QLatin1Char(' ') + Leggi_Dizionario(326) + QLatin1Char(':') + QString::number(a.intMaxSettori));
            doc.endLine();
            doc.endLine();
            doc.text(Leggi_Dizionario(326));
            doc.tab(17);
            doc.text(Leggi_Dizionario(24));
            doc.tab(42);
            doc.text(Leggi_Dizionario(199));
            doc.endLine();
            // If the count is 8 but only 6 rows exist, the 6 are printed, the gap is logged and
            // the list is marked incomplete.
            const bool mancano = a.intRighe < std::min<int>(righe, a.intMaxSettori);
            if (mancano)
                Scrivi_LogErrore(QStringLiteral("FrmSettori.StampaSettori"), 3021, QStringLiteral("Fewer Settori rows than sectors"));
            for (int i = 0; i < std::min<int>(a.intMaxSettori, a.intRighe); ++i) {
                const SettoreRec& s = a.aSettori[std::size_t(i)];
                doc.tab(4);
                doc.text(QString::number(s.Num_Settore));
                doc.tab(15);
                doc.text(s.Nomina);
                doc.tab(40);
                // A mode other than 0, 1 or 2 leaves the column empty, as the window shows no
                // option chosen for it.
                if (s.Prog == 0) doc.text(T(609));
                else if (s.Prog == 1) doc.text(pask ? Leggi_Dizionario(933) : T(610));
                else if (s.Prog == 2) doc.text(pask ? Leggi_Dizionario(932) : T(611));
                doc.endLine();
            }
            if (mancano) stampe::Stampa_SezioneIncompleta(doc);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmSettori.StampaSettori"), e);
            // A failure halfway keeps what has been composed so far and marks it incomplete, so
            // the document is still returned.
            stampe::Stampa_SezioneIncompleta(doc);
        }
        return std::vector<platform::printer::PrintDocument>{std::move(doc)};
    });
}
