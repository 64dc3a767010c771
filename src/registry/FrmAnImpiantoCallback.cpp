// The installation card's callback option: offered by the family, read from the registry, asked for once a
// call ends.
#include "registry/FrmAnImpianto.h"

#include "codecs/comm/CodecComm.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "registry/Anagrafica.h"
#include "registry/FamigliaCorrente.h"
#include "registry/FrmCallbackTipoB.h"
#include "shell/Navigazione.h"

#include <QCheckBox>

// ---- callback option

void FrmAnImpianto::Abilita_callback()
{
    const DescrittoreFamiglia& f = Famiglia_Di(Impianto());
    if (f.leggiVersione) f.leggiVersione(Impianto().strCodiceImp);
    const bool offerta = f.callbackOfferto && f.callbackOfferto(Stato());
    chkCallback->setVisible(offerta);
    if (offerta) chkCallback->setEnabled(Livello_Entro(2) && Setup().intTipoLinea != 0 && !Sessione().booInLinea);
}

void FrmAnImpianto::Leggi_callback()
{
    try {
        chkCallback->setChecked(Controchiamata_Impianto(Impianto().strCodiceImp));
        callbackLetto_ = chkCallback->isChecked();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Leggi_callback"), e);
    }
}

void FrmAnImpianto::Azione_Callback()
{
    const CallbackFamiglia& c = Famiglia_Di(Impianto()).registro.callback;
    const TipoCallback tipo = c.tipo ? c.tipo(Impianto()) : TipoCallback::Nessuno;
    if (tipo == TipoCallback::A) {
        if (c.scarica) c.scarica(Impianto(), false);
    } else if (tipo == TipoCallback::B) {
        StatoComm().strNumCallback.clear();
        setEnabled(false);
        auto* numero = new FrmCallbackTipoB(this, Impianto());
        numero->show();
    } else {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(936).toUpper());
    }
}
