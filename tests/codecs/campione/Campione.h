#pragma once
// A header whose new parser has no row in the robustness tables: the table check must name it, and only it.

#include "codecs/comm/CodecComm.h"

// UpCommentato(const QByteArray& r) is named in a comment only.
RisultatoCarico UpModem1(const ContestoComm& c, const QByteArray& risposta);  // has its row
RisultatoCarico UpCampione(const ContestoComm& c,
                           const QByteArray& risposta);
QByteArray UpCampioneSenzaRisposta(const ContestoComm& c);
inline int Leggi_Conto(int n) { return int(QByteArray(n, 'x').size()); }
