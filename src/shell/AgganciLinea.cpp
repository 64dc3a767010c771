// The shell's part of the link's hooks, installed while the shell loads.
#include "link/Agganci.h"

#include "shell/Programma.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Immagini.h"
#include "shell/Livelli.h"
#include "shell/Manutenzione.h"
#include "shell/Navigazione.h"
#include "shell/Visore3D.h"

#include <QFileInfo>

namespace {

const bool gAgganciLineaShell = [] {
    AgganciLinea& a = Agganci_Linea();
    a.finestraAttiva = [] { return Finestra_Attiva(); };
    a.nomeFinestraAttiva = [] { return Nome_FinestraAttiva(); };
    a.finestraRegistrata = [](const QString& nome) { return Finestra_Registrata(nome); };
    a.cambiaForm = [](QWidget* corrente, const QString& destinazione) { Cambia_Form(corrente, destinazione); };
    a.sospendiForm = [](QWidget* corrente, const QString& destinazione, std::function<void()> ripristina) {
        Sospendi_Form(corrente, destinazione, std::move(ripristina));
    };
    a.abilitaFinestraAttiva = [](bool abilitata) { Abilita_FinestraAttiva(abilitata); };
    a.scriviMessaggio = [](const QString& testo, const QColor& colore) { Scrivi_Messaggio(testo, colore); };
    a.impostaPctConn = [](bool connesso, QWidget* finestra) { Imposta_PctConn(connesso, finestra); };
    a.bloccaFinestra = [](QWidget* finestra) { Blocca_Finestra(finestra); };
    a.voce = [](QWidget* finestra, const QString& nome) { return Voce(finestra, nome); };
    a.riattivaFinestra = [] {
        if (auto* finestra = dynamic_cast<Finestra*>(Finestra_Attiva())) finestra->Form_Activate();
    };
    a.formChiamante = [] { return Chiamante_Dialogo(); };
    a.mostraMsgBox = [](int tipo, const QString& riga1, const QString& riga2, const QString& riga3,
                        const QString& tasto1, const QString& tasto2, const QString& tasto3) {
        return Mostra_MsgBox(tipo, riga1, riga2, riga3, tasto1, tasto2, tasto3);
    };
    a.mostraAvviso = [](const QString& nome, const QString& testo) { Mostra_Avviso(nome, testo); };
    a.registraDialogo = [](const QString& nome) { Dialoghi_Mostrati().append(nome); };
    a.nomeCliente = [] { return Nome_Cliente(); };
    a.visore3DPresente = [] { return Visore3D_Presente(); };
    a.visore3DInEsecuzione = [] { return Conta_Processi(QFileInfo(Percorso_Visore3D()).fileName().toUpper()) > 0; };
    a.tickManutenzione = [] { TmrInterv_Timer(); };
    a.immagineLogo = [] { return Immagine_Logo(); };
    a.immagineConnesso = [] { return Immagine_Connesso(); };
    a.immagineNonConnesso = [] { return Immagine_NonConnesso(); };
    a.consenteComandoStato = [] { return Livello_Consente(Diritto::ComandoStato); };
    return true;
}();

}  // namespace
