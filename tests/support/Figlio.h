#pragma once
// A kill test's child: this test executable run again on one case, killed where it says it got to.

#include <QByteArray>
#include <QString>

namespace testsupport {

// Runs this executable again with `--gtest_filter=filtro` and `variabile`=`valore` in its environment (leak
// checks off: it is killed), until its standard output holds a whole line that begins with `segno`; kills it
// there and returns that line without its end. A child that ends first, or that takes longer than five minutes,
// fails the test that called (the line is then empty).
QByteArray Uccidi_AlSegno(const QString& filtro, const QString& variabile, const QString& valore, const QByteArray& segno);

}  // namespace testsupport
