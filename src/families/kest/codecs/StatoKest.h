#pragma once
// The status reply of a Kest panel ("UP_ST_IMPIANTO", 98 characters of nibble pairs): arming state, the
// alarm, tamper, open and exclusion states of the zones, the states of the fourteen outputs and five faults,
// written into `Centrale`, `Zone` (in zone order) and `Uscite` (by `Sigla`) of the installation whose panel
// answered, which need not be the selected one. No builder.

#include "codecs/structure/Codec.h"

struct [[nodiscard]] RisultatoStatoKest : RisultatoCarico {
    bool booImpInserito = false;  // when ok: the arming state stored is above 2
};

// Writes the database of `c.strCodiceImp` (the installation whose panel answered) and stamps its
// `UpStatoImp`; reads nothing else of the context.
RisultatoStatoKest UpStImpianto(const ContestoCodec& c, const QByteArray& risposta);
// The same for `strCodiceImp`; on success it also sets StatoCodec().booImpInserito, the armed state of the
// panel in session, but only when `strCodiceImp` is the installation in session, `strCodiceConnesso`: another
// installation's status stays in its own database, from which its windows read it.
RisultatoStatoKest UpStImpianto(const QByteArray& risposta, const QString& strCodiceImp,
                                const QString& strCodiceConnesso);
