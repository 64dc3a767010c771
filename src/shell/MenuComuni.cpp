#include "shell/MenuComuni.h"

#include "common/Dizionario.h"
#include "shell/Finestra.h"
#include "shell/Livelli.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QLabel>

namespace {
void didascalia(QWidget* f, const char* nome, const QString& testo)
{
    if (QAction* a = Voce(f, QLatin1String(nome))) a->setText(testo);
}
void abilita(QWidget* f, const char* nome, bool si)
{
    if (QAction* a = Voce(f, QLatin1String(nome))) a->setEnabled(si);
}
}  // namespace

QString Finestra_Archivio(const QString& voce)
{
    if (voce == QLatin1String("MnuClienti")) return QStringLiteral("FrmClienti");
    if (voce == QLatin1String("MnuOperatori")) return QStringLiteral("FrmOper");
    if (voce == QLatin1String("MnuConfig")) return QStringLiteral("FrmConfig");
    if (voce == QLatin1String("MnuSistema")) return QStringLiteral("FrmSistema");
    if (voce == QLatin1String("MnuImpianti")) return QStringLiteral("FrmArcImp");
    if (voce == QLatin1String("MnuAllarmi")) return QStringLiteral("FrmAllarmi");
    return {};
}

bool Voce_Archivio_Consentita(const QString& voce)
{
    if (voce == QLatin1String("MnuConfig")) return Livello_Consente(Diritto::Configurazione);
    if (voce == QLatin1String("MnuClienti")) return Livello_Consente(Diritto::Clienti);
    if (voce == QLatin1String("MnuSistema")) return Livello_Consente(Diritto::Sistema);
    if (voce == QLatin1String("MnuImpianti")) return Livello_Consente(Diritto::Impianti);
    if (voce == QLatin1String("MnuOperatori")) return Livello_Consente(Diritto::Operatori);
    return !Finestra_Archivio(voce).isEmpty();
}

void Disabilita_ArchiviMancanti(QWidget* f)
{
    for (const char* nome : {"MnuClienti", "MnuOperatori", "MnuConfig", "MnuSistema", "MnuImpianti", "MnuAllarmi"})
        if (!Finestra_Registrata(Finestra_Archivio(QLatin1String(nome)))) abilita(f, nome, false);
}

void Etichette_MenuArchivi(QWidget* f)
{
    didascalia(f, "MnuArchivi", Leggi_Dizionario(10));
    didascalia(f, "MnuClienti", Leggi_Dizionario(11));
    didascalia(f, "MnuOperatori", Leggi_Dizionario(12));
    didascalia(f, "MnuConfig", Leggi_Dizionario(13));
    const OperatoreAttivo operatore = Leggi_OperatoreAttivo();
    const int livello = operatore.intLivello;
    if (Livello_Consente(Diritto::Configurazione, livello)) {
        abilita(f, "MnuConfig", true);
    } else {
        abilita(f, "MnuConfig", false);
        if (!Livello_Consente(Diritto::Clienti, livello)) {
            abilita(f, "MnuClienti", false);
            abilita(f, "MnuSistema", false);
        }
        if (!Livello_Consente(Diritto::Impianti, livello)) {
            abilita(f, "MnuImpianti", false);
            abilita(f, "MnuOperatori", false);
        }
    }
    didascalia(f, "MnuSistema", Leggi_Dizionario(14));
    didascalia(f, "MnuImpianti", Leggi_Dizionario(15));
    didascalia(f, "MnuAllarmi", Leggi_Dizionario(16));
    didascalia(f, "MnuIndietro", Leggi_Dizionario(204));
    if (auto* l = f->findChild<QLabel*>("LblOpe")) l->setText(Leggi_Dizionario(248).trimmed() + ":");
    if (auto* l = f->findChild<QLabel*>("LblNope")) l->setText(operatore.strNome);
    didascalia(f, "MnuStampa", Leggi_Dizionario(235));
    Disabilita_ArchiviMancanti(f);
}
