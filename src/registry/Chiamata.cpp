#include "registry/Chiamata.h"

#include "link/Sessione.h"
#include "registry/Selezione.h"
#include "shell/Descrittore.h"

QString TuvioCodePad(const QString& codice) { return codice.leftJustified(6, QLatin1Char('F'), false); }

std::optional<QByteArray> Password_Accesso(int famiglia, const QString& modello, const QString& accesso,
                                           const QString& codiceImp)
{
    if (codiceImp.size() != 8) return std::nullopt;
    if (const auto& propria = Descrittore_Famiglia(famiglia).registro.passwordAccesso) return propria(modello, accesso, codiceImp);
    if (accesso.isEmpty() || accesso.size() > 6) return std::nullopt;
    const auto a = Codifica_Cifre(accesso, 6);
    const auto c = Codifica_Cifre(codiceImp, 8);
    if (!a || !c) return std::nullopt;
    return *a + *c;
}

bool Numero_Componibile(const QString& numero)
{
    bool cifra = false;
    for (QChar c : numero) {
        if (c.isDigit() && c.unicode() < 128) cifra = true;
        else if (!QStringLiteral("*#,WPT+").contains(c.toUpper())) return false;
    }
    return cifra;
}
