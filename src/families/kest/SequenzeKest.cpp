#include "families/kest/SequenzeKest.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/PassiComunicatore.h"
#include "families/kest/codecs/CentraleKest.h"
#include "link/Corsa.h"
#include "operators/Operatori.h"

bool Proc_CaricaTotKest(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famKest).tick, st.booFallitoCaricoTot);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_CaricaTotKest"), [&] {
        const ContestoCodec& c = contesto;
        const ContestoComm cc = Contesto_Comunicatore(c);
        const PassoCarico passi[] = {
            // The central-unit block is the installer's: other operators skip it, ticks included.
            {.didascalia = Leggi_Dizionario(100),
             .comando = QStringLiteral("UP_KEST"),
             .parser = [&c](const QByteArray& r) { return RisultatoCarico(UpCentrale(c, r)); },
             .salta = !Operatori().booInstallatore},
            {Leggi_Dizionario(350), QStringLiteral("UP_MODEM"),
             [&cc](const QByteArray& r) { return Comunicatore().UpModem(cc, r); }},
            {Leggi_Dizionario(193), QStringLiteral("UP_NUM_TEL"),
             [&cc](const QByteArray& r) { return Comunicatore().UpTelefoni(cc, r); }},
        };
        k.carica(passi, kPausaCaricoKest);
    });
    return st.booFallitoCaricoTot;
}

bool Proc_ScaricaTotKest(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famKest).tick, st.booFallitoScaricoTot);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_ScaricaTotKest"), [&] {
        const ContestoCodec& c = contesto;
        const ContestoComm cc = Contesto_Comunicatore(c);
        const PassoScarico passi[] = {
            {Leggi_Dizionario(100), QStringLiteral("DN_KEST"), [&c] { return DownCentrale(c); }},
            {Leggi_Dizionario(350), QStringLiteral("DN_MODEM"), [&cc] { return Comunicatore().DownModem(cc); }},
            {Leggi_Dizionario(193), QStringLiteral("DN_NUM_TEL"), [&cc] { return Comunicatore().DownTel(cc); }},
        };
        k.scarica(passi, 8);
    });
    return st.booFallitoScaricoTot;
}
