// The panel code download (see FrmDnCodici.h).

#include "programming/FrmDnCodici.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "programming/Attivatori.h"
#include "programming/CambioCodice.h"
#include "programming/CodiciChiavi.h"
#include "programming/FrmAttivatori.h"
#include "programming/TestoDizionario.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Descrittore.h"
#include "shell/Dialoghi.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

namespace {
constexpr int kSecondi = 35;
using testo_dizionario::T;
}  // namespace

FrmDnCodici::FrmDnCodici(FrmAttivatori& editor) : QDialog(&editor), editor_(editor), impianto_(editor.Impianto())
{
    setObjectName(QStringLiteral("FrmDnCodici"));
    setModal(true);
    setWindowTitle(Leggi_Dizionario(501));
    auto* v = new QVBoxLayout(this);
    Panel3D1 = new QLabel(Leggi_Dizionario(497), this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Sunken);
    Panel3D1->setAlignment(Qt::AlignCenter);
    Panel3D1->setMinimumSize(420, 60);
    PMessaggi = new QLabel(Leggi_Dizionario(498), this);
    PMessaggi->setObjectName(QStringLiteral("PMessaggi"));
    v->addWidget(Panel3D1);
    v->addWidget(PMessaggi);
}

void FrmDnCodici::Esegui()
{
    const AttesaAnnidata attesa;  // it serves the message loop while it runs
    Dialoghi_Mostrati().append(objectName());
    show();
    QApplication::processEvents();
    try {
        Sequenza();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmDnCodici.Form_Activate"), e);
    }
    done(QDialog::Accepted);
}

void FrmDnCodici::Sequenza()
{
    const auto& s = Sessione();
    const QString codice = impianto_.strCodiceImp;
    const int famiglia = impianto_.intFamiglia;
    // The status poll stops for the sequence; a way out that sends nothing keeps the session and gets the
    // poll back (the guard re-arms it on every way out while the session is up, exceptions included).
    TrasferimentoFinestra poll(nullptr, true);
    // Nothing was sent: the operator reads why, here and in the editor's status panel once this closes.
    const auto rinuncia = [&](const QString& perche, const QString& log) {
        Scrivi_LogErrore(QStringLiteral("FrmDnCodici.Form_Activate"), 0, log);
        Panel3D1->setText(perche);
        PMessaggi->clear();
        avviso_ = perche;
        Attendi_Secondi(2);
    };
    // The right of the code change (the frame's: level, alarms, armed sector, this installation's session),
    // then a panel that answers.
    const int diritto = FinestraProgrammazione::Rifiuto_Diritto(Diritto::CambioCodice, impianto_);
    const int vietato = diritto ? diritto : !Verifica_Connessione(codice) ? 217 : 0;
    if (vietato) {
        rinuncia(T(vietato), QStringLiteral("The code download is not allowed here"));
        return;
    }
    const ContestoCodici c = Contesto_Codici(impianto_, editor_.LblCodiceImp->text());
    const bool nuovo = c.codiceInviato != codice;
    // What the change needs here (the files, the registry row and its codes) is checked before the panel is
    // sent anything: the panel must not take a code that the workstation cannot then follow.
    CambioRegistro verifica;
    verifica.vecchio = codice;
    verifica.nuovo = c.codiceInviato;
    verifica.famiglia = c.famiglia;
    verifica.colonna = Colonna_Codici(c);
    if (!Verifica_CambioCodice(verifica, Nome_CambioCodice(famiglia))) {
        rinuncia(T(testiAttivatori::kCambioImpossibile), QStringLiteral("The installation code cannot be changed"));
        return;
    }
    std::pair<int, int> lunghezze{0, 0};
    const FormaCodici forma = Attivatori_Di(c.famiglia, c.modello).formaCodici;
    if (forma == FormaCodici::Cifre) {
        const EsitoTrasferimento codici = Carica_Comando(codice, QStringLiteral("UP_CODICI"), kSecondi, QString());
        Imposta_RispCarico(codici.testo());
        const auto l = codici.fatto() ? Leggi_LunghezzeCodici(codici.risposta()) : std::nullopt;
        if (!l) {
            rinuncia(codici.scaduto() ? T(162) : T(218) + QLatin1Char(' ') + T(524),
                     QStringLiteral("The panel sent no codes block"));
            return;
        }
        lunghezze = *l;
        Attendi_Secondi(3);
    }
    const char* builder = forma == FormaCodici::Cifre     ? "FrmDnCodici.DownCodici"
                          : forma == FormaCodici::Impacca ? "FrmDnCodici.DownCodiciLirnu"
                                                          : "FrmDnCodici.DownCodiciDorvo";
    const auto dati = Blocco_Codici(c, lunghezze, QString::fromLatin1(builder));
    Imposta_DatiScarico(dati.value_or(QByteArray()));
    // A block that could not be built is not sent: the panel keeps its codes.
    const std::optional<EsitoTrasferimento> scarico =
        dati ? std::optional(Scarica_Comando(codice, QStringLiteral("DN_CODICI"), s.strDatiScarico, kSecondi, QString()))
             : std::nullopt;
    Imposta_EsitoScarico(scarico ? scarico->testo() : kKO_MATES);
    // Past the send, a change that did not go through leaves the panel and the registry apart: said here
    // and, once this window closed, in the editor's status panel.
    const auto separati = [&](int testo) {
        Panel3D1->setText(T(testo));
        avviso_ = T(testo);
    };
    if (!scarico || !scarico->fatto()) {
        Panel3D1->setText(T(219));
        PMessaggi->setText(Leggi_Dizionario(499));
    } else {
        Panel3D1->setText(Leggi_Dizionario(121));
        PMessaggi->setText(Leggi_Dizionario(110));
        Attendi_Secondi(4);
        Panel3D1->setText(Leggi_Dizionario(110));
        const EsitoTrasferimento riletto = Carica_Comando(codice, QStringLiteral("UP_CODICI"), kSecondi, QString());
        const QByteArray& rilettura = riletto.risposta();
        if (!riletto.fatto()) {
            // Without the read-back nothing proves the panel took the code: the registry stays as it was.
            if (nuovo) separati(testiAttivatori::kForseNuovoCodice);
            else Panel3D1->setText(!riletto.scaduto() ? T(218) : Leggi_Dizionario(162));
        } else {
            Panel3D1->setText(Leggi_Dizionario(120));
            // The download counts once the code is carried through; a refused or failed change leaves the
            // log and the stamp as they were.
            const EsitoCambio esito = Cambia_CodiceImpianto(c, rilettura, Nome_CambioCodice(famiglia), impianto_);
            if (esito == EsitoCambio::Cambiato || esito == EsitoCambio::Registrato) {
                MemOperazione_Impianto(241, 524, impianto_.strIdCliente, impianto_.strCodiceImpLog);
                if (const auto t = DataDown(QStringLiteral("FrmAttivatori"), 0, impianto_.strCodiceImp))
                    editor_.LblUSD->setText(*t);
            } else if (esito == EsitoCambio::Fallito) {
                separati(nuovo ? testiAttivatori::kNuovoCodiceSoloPannello : testiAttivatori::kNonSalvato);
            } else {
                Panel3D1->setText(T(219));
            }
        }
        PMessaggi->clear();
    }
    Attendi_Secondi(2);
    Panel3D1->setText(Leggi_Dizionario(500));
    Sconnetti();
    Panel3D1->clear();
    PMessaggi->setText(Leggi_Dizionario(217));
    Attendi_Secondi(2);
}
