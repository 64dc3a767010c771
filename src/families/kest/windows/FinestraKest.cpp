/*
 * Gives the Kest windows their common frame: a grid of installation data, the status and print
 * menu items, a progress bar and the routing of menu clicks. The constructor builds the parts, and
 * Imposta_Menu later puts the bottom row in place and sets the captions. During a transfer
 * Inizio_Blocco shows the bar and moves it on, and the Fine_ methods report the outcome or clear
 * it. The coefficient kept between these calls decides how far a step counts.
 */
#include "families/kest/windows/FinestraKest.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/FrmAnImpianto.h"
#include "registry/StampeRegistro.h"
#include "reports/Stampe.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>
#include <functional>

QString Kt(int id) { return Leggi_Dizionario(id).trimmed(); }

namespace {

// Takes a widget out of whatever layout of the window holds it.
void Togli(QLayout* radice, QWidget* w)
{
    // Searches depth first and stops at the first layout holding the widget. An item that is not a
    // layout gives a null pointer from layout(), which the first test turns into "not found here".
    const std::function<bool(QLayout*)> togli = [&](QLayout* l) {
        if (!l) return false;
        if (l->indexOf(w) >= 0) {
            l->removeWidget(w);
            return true;
        }
        for (int i = 0; i < l->count(); ++i)
            if (togli(l->itemAt(i)->layout())) return true;
        return false;
    };
    togli(radice);
}

}  // namespace

FinestraKest::FinestraKest(const QString& nome, int titolo, bool download) : FinestraProgrammazione(nome)
{
    const auto& sel = Impianto();
    setWindowTitle(Leggi_Dizionario(titolo).trimmed().toUpper());
    LblCentrale = Crea<QLabel>(this, QStringLiteral("LblCentrale"));
    LblNome = Crea<QLabel>(this, QStringLiteral("LblNome"));
    LblDataAt = Crea<QLabel>(this, QStringLiteral("LblDataAt"));
    LblCodice->setText(sel.strCodiceImp);
    LblCentrale->setText(sel.strTipoCentrale);
    LblNome->setText(sel.strNomeCliente);
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));

    auto* g = new QGridLayout;
    // Puts a caption in the given column and its value in the next, so pairs at columns 0 and 2
    // fill columns 0 to 3, and the value columns 1 and 3 get the stretch. A value label may
    // already sit in another layout of the window, hence the removal first; for one just created
    // the search finds nothing.
    const auto coppia = [&](int riga, int colonna, const char* didascalia, QString testo, QWidget* valore) {
        auto* l = Crea<QLabel>(this, QLatin1String(didascalia));
        l->setText(testo);
        g->addWidget(l, riga, colonna);
        Togli(centralWidget()->layout(), valore);
        g->addWidget(valore, riga, colonna + 1);
    };
    coppia(0, 0, "Label1", Kt(96), LblCodice);
    coppia(1, 0, "Label2", Kt(100), LblCentrale);
    coppia(2, 0, "Label3", Kt(94), LblNome);
    coppia(0, 2, "Label19", Leggi_Dizionario(45), LblDataAt);
    coppia(1, 2, "Label21", Leggi_Dizionario(116), LblOraAt);
    coppia(2, 2, "Label17", Leggi_Dizionario(180), LblUCD);
    // Without a download the label is only hidden, not removed, because Mostra_Date sets its text
    // in either case.
    if (download) coppia(3, 2, "Label18", Leggi_Dizionario(181), LblUSD);
    else LblUSD->setVisible(false);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    RigaAlta()->addLayout(g, 1);

    // Found by object name, so this menu has to exist before the constructor gets here.
    QMenu* dati = findChild<QMenu*>(QStringLiteral("MnuDatiI"));
    dati->addSeparator();
    MnuStatoI = Crea_Voce(dati, QStringLiteral("MnuStatoI"));
    Collega_Voce(MnuStatoI);
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));
    connect(MnuStampaP, &QAction::triggered, this, [this] { MnuStampaP_Click(); });
    connect(MnuStampaPG, &QAction::triggered, this, [this] { MnuStampaPG_Click(); });

    ProgressBar1 = Crea<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
    // Belongs to no layout until Imposta_Menu adds it to the window's content.
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addWidget(ProgressBar1, 1);
    pulsanti_->addStretch(1);
}

void FinestraKest::Imposta_Menu()
{
    // Appended at the end, so the row lands below whatever was put into the content before this
    // call.
    Contenuto()->addLayout(pulsanti_);
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    // The names must match those given to the items in the constructor.
    static const Didascalia kVoci[] = {{"MnuStampaPG", 55}, {"MnuStampaP", 30}, {"MnuStatoI", 242}};
    Imposta_Didascalie(this, kVoci);
}

void FinestraKest::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    const auto& s = Sessione();
    const bool inLinea = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(inLinea, this);
    // Being on line is not enough: connected to installation A, a window showing B keeps its
    // transfer menu disabled.
    Abilita_Menu(MnuTrasferimento, inLinea && s.strCodiceImpConn == Impianto().strCodiceImp);
}

void FinestraKest::MenuImpianto_Click(const QString& matrice, int indice)
{
    // Index 0 stands for the bare name; index 2 of "MnuX" gives "MnuX_2".
    const QString nome = indice > 0 ? matrice + '_' + QString::number(indice) : matrice;
    // This test has to come first: it sends an item that is not allowed to the base class before
    // it can reach Voce_Propria or Apri_Voce.
    if (!Voce_Impianto_Consentita(nome) || matrice == QLatin1String("MnuPiantine")) {
        FinestraProgrammazione::MenuImpianto_Click(matrice, indice);
        return;
    }
    // An item that leads to this very window is handled in place instead of being opened.
    if (Destinazione_Voce(matrice, indice) == objectName()) {
        Voce_Propria(matrice, indice);
        return;
    }
    Apri_Voce(matrice, indice);
}

bool FinestraKest::Mostra_Date()
{
    const auto timbri =
        Timbri_Pagina(Impianto().strCodiceImp, Colonna_Carico(), Colonna_Scarico(), objectName() + QStringLiteral(".Display_Menu"));
    // On failure the labels keep their former texts; a missing row or an invalid date, by
    // contrast, clears them.
    if (!timbri) return false;
    const auto testo = [&](const QDateTime& quando) {
        return timbri->trovato && quando.isValid() ? Testo_Etichetta_Data(quando) : QString();
    };
    LblUCD->setText(testo(timbri->dataCarico));
    LblUSD->setText(testo(timbri->dataScarico));
    return true;
}

// Moves on by one third, with the coefficient 0.5 if a download set it and 1.0 for any other
// value. The exact comparison holds because 0.5 is assigned as a literal and has an exact binary
// form.
void FinestraKest::controllo_progress() { Imposta_ProgressBar(1.0 / 3.0, dblCoeffProgress == 0.5 ? 0.5 : 1.0); }

void FinestraKest::Imposta_ProgressBar(double frazione, double coefficiente)
{
    // The leading :: is needed, as this method's own name hides the free function that computes
    // the new value.
    ProgressBar1->setValue(::Imposta_ProgressBar(ProgressBar1->value(), ProgressBar1->maximum(), frazione, coefficiente));
}

void FinestraKest::Azzera_Progress()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    dblCoeffProgress = 1.0;
}

void FinestraKest::Inizio_Blocco(bool download)
{
    ProgressBar1->setVisible(true);
    // Set before the first step, which reads it. An upload does not set 1.0 itself but relies on
    // Azzera_Progress having restored it.
    if (download) dblCoeffProgress = 0.5;
    controllo_progress();
}

void FinestraKest::Fine_CaricoBlocco()
{
    // The outcome comes first, so the bar stays visible during its one-second wait.
    Esito_CaricoBlocco();
    Azzera_Progress();
}

void FinestraKest::Esito_CaricoBlocco()
{
    // A time-out has waited long enough: its text shows at once.
    const bool scaduto = tempoScaduto_;
    // The flag serves one block only: it is copied, then cleared so the next block does not
    // inherit it. The copy is needed again below, where a time-out skips the data check and so
    // keeps its own message.
    tempoScaduto_ = false;
    if (scaduto)
        PMessaggi->setText(Leggi_Dizionario(162));
    else
        Attendi_Secondi(1);
    // What is stored cannot be read into the window (a block stored, then its reload failed): the status
    // says so, as the window's own load does.
    if (!scaduto && !Dati_Letti()) PMessaggi->setText(Leggi_Dizionario(393));
}

void FinestraKest::Fine_ScaricoBlocco(bool fallito)
{
    // After a successful download the bar and the coefficient stay as they are.
    if (fallito) Azzera_Progress();
}

void FinestraKest::Stampa_Report(const QString& procedura, const QString& sottotitolo,
                                 const std::function<void(platform::printer::PrintDocument&)>& corpo)
{
    registro::Esegui_Stampa(this, procedura, [&] {
        std::vector<platform::printer::PrintDocument> documenti;
        // The body fills the document inside the vector through a reference, which stays valid
        // because nothing is added after it.
        documenti.push_back(stampe::Nuovo_Report(Impianto(), sottotitolo, Titolo()));
        corpo(documenti.front());
        return documenti;
    });
}
