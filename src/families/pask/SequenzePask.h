#pragma once
// The whole-panel upload and download of a wireless panel ("Pask", "Pasq"), in the panel's fixed order:
// areas, central unit, input devices, output devices, keypads, remote controls, communicator block, users and
// keys, week time programme. Both return true when a step failed (Sessione().strDescrTrasf names it); both
// stop the status poll at their start and re-arm it at their end on the direct line. The upload stores every
// block it can read: a node, keypad or remote-control block that its parser refuses does not stop it, and
// the run then fails at its end with the captions of those blocks.

#include "codecs/structure/Codec.h"
#include "families/pask/stores/RecordPask.h"
#include "shell/Descrittore.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The blocks the sequences and the central-unit window move, reached through one table: the node, keypad and
// remote-control blocks of the block codec, and the week time programme (chain 3, job selection 8, all jobs
// 24). Tests put their own in place; reset() puts back what this build has. A time-programme entry left
// empty is the time-programming store's to fill: until then the upload checks the block and stores nothing,
// and the download sends no week block (each writes one error-log line).
struct BlocchiPask {
    std::function<RisultatoCarico(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& r,
                                  bool ingressi, bool descrizioni)> UpZoneGlo;
    std::function<RisultatoCarico(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& r,
                                  bool descrizioni)> UpUscite;
    std::function<RisultatoScarico(const QString& codice, qint16 linea, qint16 nodo)> DownZoneGlo;
    std::function<RisultatoCarico(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& r)> UpTastiera;
    std::function<RisultatoScarico(const QString& codice, qint16 linea, qint16 nodo)> DownTastiera;
    std::function<RisultatoCarico(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& r)> UpTelecomando;
    std::function<RisultatoScarico(const QString& codice, qint16 linea, qint16 nodo)> DownTelecomando;
    // The joined "UP_PO_WEEK" block (replies without their first byte), and the block to send.
    std::function<RisultatoCarico(const QString& codice, const QByteArray& blocco)> UpChain;
    std::function<RisultatoScarico(const QString& codice)> DownChain;

    void reset();
};
BlocchiPask& Blocchi_Pask();

// The configuration capture: the next whole upload finds the devices by scanning the node numbers of each
// class, up to the panel's counts `attesi`, and its captions carry the mark " *". Every whole upload clears
// both at its end, and leaves in `trovati` the nodes of line 1 the panel reported present.
struct CatturaPaskStato {
    bool booCatturaConfig = false;
    QString strMarcaCattura;
    PaskConfRec attesi;
    QList<qint16> trovati;
    void reset() { *this = CatturaPaskStato(); }
};
CatturaPaskStato& StatoCatturaPask();

// Seconds the whole upload waits after each of its steps.
inline constexpr double kPausaCaricoPask = 0;
[[nodiscard]] bool Proc_CaricaTotPask(const PresentazioneSequenza& p, const ContestoCodec& contesto);
[[nodiscard]] bool Proc_ScaricaTotPask(const PresentazioneSequenza& p, const ContestoCodec& contesto);

// The first and the last node number of a device class (2 input devices 1..99, 3 output devices 100..119,
// 4 keypads 120..149, 5 remote controls 150..169), and the number captions show (node less 0, 99, 119, 149).
struct GammaNodiPask {
    int primo = 0, ultimo = -1, base = 0;
};
GammaNodiPask Gamma_NodiPask(int classe);
