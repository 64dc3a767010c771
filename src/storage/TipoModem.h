#pragma once
// The modem models of the configuration database's modem table.

#include <QString>

// The modem model whose initialisation string is `ini`, "" when none (or before the databases exist).
QString Tipo_Modem(const QString& ini);
