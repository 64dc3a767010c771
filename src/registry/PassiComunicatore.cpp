/*
 * Holds the one table of communicator codec functions that the total transfers call through
 * `Comunicatore()`. `reset` fills it with default entries that log their own name and, where they
 * return a result, report a failure, so a total transfer that reaches one fails with a log line
 * instead of calling an empty function. The table is filled on first use, and a later `reset`
 * overwrites whatever was installed since.
 */
#include "registry/PassiComunicatore.h"

#include "link/StatoLinea.h"
#include "shell/LogErrore.h"

namespace {

QString mancante(const char* nome)
{
    const QString testo = QStringLiteral("%1 is not available in this build").arg(QLatin1String(nome));
    Scrivi_LogErrore(QStringLiteral("Comunicatore.%1").arg(QLatin1String(nome)), 0, testo);
    return testo;
}

RisultatoCarico carico(const char* nome)
{
    RisultatoCarico r;
    r.errore = mancante(nome);
    return r;
}

RisultatoScarico scarico(const char* nome)
{
    RisultatoScarico r;
    r.errore = mancante(nome);
    return r;
}

}  // namespace

void CodecComunicatore::reset()
{
    UpModemDorvo = [](const QByteArray&) { return carico("UpModemDorvo"); };
    DownModemDorvo = [] { return scarico("DownModemDorvo"); };
    UpTelefDorvo = [](const QByteArray&, int) { return carico("UpTelefDorvo"); };
    DownTelDorvo = [](int) { return scarico("DownTelDorvo"); };
    // These two return nothing, so the failure goes out through `fallito`, which the total
    // transfers bind to the run's own failure flag.
    Carica_Codici_CESA = [](bool& fallito) {
        mancante("Carica_Codici_CESA");
        fallito = true;
    };
    Scarica_Codici_CESA = [](bool& fallito) {
        mancante("Scarica_Codici_CESA");
        fallito = true;
    };
    UpModem = [](const QByteArray&) { return carico("UpModem"); };
    DownModem = [] { return scarico("DownModem"); };
    UpTelefoni = [](const QByteArray&) { return carico("UpTelefoni"); };
    DownTel = [] { return scarico("DownTel"); };
    UpModemLirnu = [](const QByteArray&) { return carico("UpModemLirnu"); };
    DownModemLirnu = [] { return scarico("DownModemLirnu"); };
    UpTelefLirnu = [](const QByteArray&, int, int) { return carico("UpTelefLirnu"); };
    DownTelLirnu = [](int, int) { return scarico("DownTelLirnu"); };
    ScaricaCallback = [] { mancante("ScaricaCallback"); };
    FineCallback = [] { mancante("FineCallback"); };
}

CodecComunicatore& Comunicatore()
{
    static CodecComunicatore tabella = [] {
        CodecComunicatore t;
        t.reset();
        return t;
    }();
    return tabella;
}

QString& strNumCallback()
{
    static QString numero;
    return numero;
}
