#pragma once
// The payload builders and reply parsers of the Dorvo time-programme blocks ("DN_PO_..." and "UP_PO_..."),
// in the codec style (codecs/structure/Codec.h): a builder reads the installation database and fails rather
// than build a payload the panel would misread; a parser checks the reply's length against what it must
// hold, writes it in one transaction and then stamps its upload column of `Impianti`. Rows are found by their
// numbers in ascending order; names travel in Windows-1252, accented letters included.
//
// Command lists (schedules, the current day, temporary days) travel in blocks of four commands: the block
// number, the attribute byte, twelve command bytes. Their count of commands is GenPO.NumMaxComando, the
// layout the stored `Dati` were packed with.

#include "codecs/structure/Codec.h"

#include <QByteArray>
#include <QString>

struct ContestoProgOr {
    QString strCodiceImp;
    QString strTipoCentrale;   // "Dorvmini" or "Dorvmaxim": the counts of groups a block holds
    int intNumEnti = 0;        // entities in use: the count the entity and exception blocks carry
};

// Frames of a group kind on a model (entities and rounds 1 or 2, technological groups 2 or 4,
// access-control groups 1 or 4) and the records of one frame (12, 12, 6, 8).
enum class GruppoProgOr { Enti = 0, Ronde = 1, Tecno = 2, CoAccessi = 3 };
int Frame_Gruppo(GruppoProgOr g, const QString& strTipoCentrale);
int Record_Gruppo(GruppoProgOr g);

// General data, 88 bytes: "DN_PO_VARIE" / "UP_PO_VARIE".
RisultatoScarico DownVarie(const ContestoProgOr& c);
RisultatoCarico UpVarie(const ContestoProgOr& c, const QByteArray& r);

// One frame of a group kind starting after `primoRecord` rows. Entities: the entity count, then 12 records
// of 20 bytes; rounds 12 of 20; technological groups 6 of 37; access-control groups 8 of 27.
RisultatoScarico DownEnti(const ContestoProgOr& c, int primoRecord);
RisultatoScarico DownRonda(const ContestoProgOr& c, int primoRecord);
RisultatoScarico DownTecno(const ContestoProgOr& c, int primoRecord);
RisultatoScarico DownContAcc(const ContestoProgOr& c, int primoRecord);
// The replies of every frame of the kind joined (entities: the second without its first byte); the records
// of every group the model holds go to the rows in number order.
RisultatoCarico UpEnti(const ContestoProgOr& c, const QByteArray& r);
RisultatoCarico UpRonda(const ContestoProgOr& c, const QByteArray& r);
RisultatoCarico UpTecnologico(const ContestoProgOr& c, const QByteArray& r);
RisultatoCarico UpControlloA(const ContestoProgOr& c, const QByteArray& r);

// Week types of every entity the model holds, five bytes each.
RisultatoScarico DownSetTipo(const ContestoProgOr& c);
RisultatoCarico UpSetTipo(const ContestoProgOr& c, const QByteArray& r);
// Exceptions of entity `ente`: its number, the entity count, its 50 bytes; the joined replies of entities
// 1..intNumEnti.
RisultatoScarico DownEccezioni(const ContestoProgOr& c, int ente);
RisultatoCarico UpEccezioni(const ContestoProgOr& c, const QByteArray& r);

// The schedule of entity `ente` and day type `tipologia`, the current day of an entity, a temporary day.
RisultatoScarico DownOrariComandi(const ContestoProgOr& c, int ente, int tipologia);
RisultatoScarico DownGiornoCorrente(const ContestoProgOr& c, int ente);
RisultatoScarico DownGiornoTemporaneo(const ContestoProgOr& c, int giorno);
RisultatoCarico UpOrariComandi(const ContestoProgOr& c, int ente, int tipologia, const QByteArray& r);
RisultatoCarico UpGiornoCorrente(const ContestoProgOr& c, int ente, const QByteArray& r);
RisultatoCarico UpGiorniStraordinari(const ContestoProgOr& c, int giorno, const QByteArray& r);

// The byte of a command-list reply that names its entity (schedule, current day) or its day (temporary
// day), 1-based: 3, 3, 4.
inline constexpr int kEcoOrari = 3, kEcoCorrente = 3, kEcoTemporaneo = 4;
// The reply names what was asked: it holds that byte and the byte is `atteso`.
bool Eco_Valida(const QByteArray& r, int posizione, int atteso);
