#pragma once
// A header whose new parsers have no row in the robustness tables: the table check must name them, and only them.

#include "codecs/comm/CodecComm.h"

// UpCommentato(const QByteArray& r) is named in a comment only.
RisultatoCarico UpModem1(const ContestoComm& c, const QByteArray& risposta);  // has its row
RisultatoCarico UpCampione(const ContestoComm& c,
                           const QByteArray& risposta);
QByteArray UpCampioneSenzaRisposta(const ContestoComm& c);
inline int Leggi_Conto(int n) { return int(QByteArray(n, 'x').size()); }
// A parser whose last bytes are inside a function type, and one whose name no other parser has.
bool Decodifica_Campione(const QByteArray& messaggio, const std::function<int(const QByteArray& record)>& codiceDi);
int Esamina_Campione(int prima, const QByteArray& risposta);
// Bytes written out, and a member's: no parsers.
void Scrivi_Campione(const QByteArray& byte);
struct Campione {
    bool invia(const QByteArray& byte);
};
