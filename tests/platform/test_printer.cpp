// The print document's line model (tab columns, numbers, fonts, pages) and its rendering to PDF, read back
// with the poppler tools.
#include "platform/printer/PrintDocument.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QMap>
#include <QRegularExpression>

#include <functional>

using namespace platform::printer;

// GoogleTest finds PrintTo through the argument's own namespace, so this stays outside the
// anonymous namespace below. With it a failed comparison shows the string as quoted text.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// ------------------------------------------------------------------------------------------ line model

struct ColumnCase {
    // Shown when the case fails, since all cases share one assertion.
    const char* name;
    // Receives an empty document; what it prints is compared with expected through plainLines().
    std::function<void(PrintDocument&)> build;
    QStringList expected;
};

// Columns count from 1, so tab(5) on an empty line leaves four blanks. Whether a tab stays on the
// line depends on the print position: after "abcd" it is 5, so tab(3) has been passed and "x" goes
// to the next line behind two blanks; after "ab" it is 3, so tab(3) moves nothing.
TEST(PrintDocumentTest, ColumnRules)
{
    const std::vector<ColumnCase> cases = {
        {"tab moves to the column", [](PrintDocument& d) { d.tab(5); d.text("ab"); }, {"    ab"}},
        {"column below 1 is 1", [](PrintDocument& d) { d.tab(0); d.text("a"); d.tab(-3); d.text("b"); },
         {"a", "b"}},
        {"tab passed goes to the next line", [](PrintDocument& d) { d.text("abcd"); d.tab(3); d.text("x"); },
         {"abcd", "  x"}},
        {"tab to the position reached stays", [](PrintDocument& d) { d.text("ab"); d.tab(3); d.text("c"); },
         {"abc"}},
        {"tab back from a tab alone leaves an empty line",
         [](PrintDocument& d) { d.tab(10); d.tab(5); d.text("x"); }, {"", "    x"}},
        {"text continues at the print position",
         [](PrintDocument& d) { d.tab(3); d.text("ab"); d.text("cd"); d.tab(10); d.text("e"); },
         {"  abcd   e"}},
        {"numbers with sign blank and trailing blank",
         [](PrintDocument& d) { d.number(12); d.number(-3.5); d.number(2.0); d.text("|"); },
         {" 12 -3.5  2 |"}},
        {"number after a tab", [](PrintDocument& d) { d.text("N."); d.tab(6); d.number(7); d.text("x"); },
         {"N.    7 x"}},
        {"endLine with nothing printed is an empty line",
         [](PrintDocument& d) { d.endLine(); d.text("a"); d.endLine(); d.endLine(); d.text("b"); },
         {"", "a", "", "b"}},
        {"line breaks inside the text end the line",
         [](PrintDocument& d) { d.tab(4); d.text("one\r\ntwo\nthree\tx"); }, {"   one", "two", "three x"}},
    };
    for (const ColumnCase& c : cases) {
        PrintDocument doc;
        c.build(doc);
        EXPECT_EQ(doc.plainLines(), c.expected) << c.name;
    }
}

TEST(PrintDocumentTest, NumberTexts)
{
    // A number of zero or more gets a blank where the minus would stand, and each ends with a
    // blank. Negative zero shows no minus, 0.1 + 0.2 is rounded so its binary error doesn't show,
    // and 1e20 switches to an exponent.
    const std::vector<std::pair<double, QString>> cases = {
        {12, " 12 "},       {-3.5, "-3.5 "},       {2.0, " 2 "},     {0, " 0 "},
        {-0.0, " 0 "},      {0.25, " 0.25 "},      {-1234567, "-1234567 "},
        {0.1 + 0.2, " 0.3 "}, {1e20, " 1e+20 "},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(numberText(value), text) << value;
}

TEST(PrintDocumentTest, PrintPositionAndOpenLine)
{
    PrintDocument doc;
    EXPECT_EQ(doc.currentColumn(), 1);
    doc.tab(8);
    EXPECT_EQ(doc.currentColumn(), 8);
    EXPECT_TRUE(doc.lines().empty()) << "a tab alone puts nothing on the line";
    doc.text("abc");
    EXPECT_EQ(doc.currentColumn(), 11);
    ASSERT_EQ(doc.lines().size(), 1u) << "the open line counts once it holds text";
    // Sign blank, digit and trailing blank make three characters: 11 becomes 14.
    doc.number(5);
    EXPECT_EQ(doc.currentColumn(), 14);
    doc.endLine();
    EXPECT_EQ(doc.currentColumn(), 1);
    EXPECT_EQ(doc.plainLines(), QStringList{"       abc 5 "});
}

// A change of font or a tab starts a new segment, and text printed without either joins the one
// before. Each segment keeps the column where it began: "Title" starts at 17 and has five
// characters, so the next begins at 22 with tabbed false.
TEST(PrintDocumentTest, FontKeptPerSegment)
{
    PrintDocument doc;
    doc.setFontSize(14);
    doc.setBold(true);
    doc.tab(17);
    doc.text("Title");
    doc.setFontSize(10);
    doc.setBold(false);
    doc.text(" rest");
    doc.text(" more");  // same font, no tab: the same segment
    doc.setFontSize(12);
    doc.endLine();      // the size when the line ends is the height of an empty line
    doc.endLine();
    // Sizes below 1 are raised to 1.
    doc.setFontSize(0);
    EXPECT_EQ(doc.fontSize(), 1);

    const auto& lines = doc.lines();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].segments.size(), 2u);
    const Segment& title = lines[0].segments[0];
    EXPECT_EQ(title.column, 17);
    EXPECT_EQ(title.text, "Title");
    EXPECT_EQ(title.pointSize, 14);
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.tabbed);
    const Segment& rest = lines[0].segments[1];
    EXPECT_EQ(rest.column, 22);
    EXPECT_EQ(rest.text, " rest more");
    EXPECT_EQ(rest.pointSize, 10);
    EXPECT_FALSE(rest.bold);
    EXPECT_FALSE(rest.tabbed);
    EXPECT_TRUE(lines[1].segments.empty());
    EXPECT_EQ(lines[1].pointSize, 12);
}

// A break is kept as a flag on the line that follows it, not as a line of its own. That is why
// leading and trailing breaks leave no trace and two in a row count once.
TEST(PrintDocumentTest, NewPage)
{
    PrintDocument doc;
    doc.newPage();  // nothing printed yet: no empty first page
    doc.text("one");
    doc.newPage();  // ends the open line
    doc.newPage();  // breaks in a row make one
    doc.tab(4);
    doc.text("two");
    doc.endLine();
    doc.newPage();  // nothing after it: no empty last page

    const auto& lines = doc.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].pageBreakBefore);
    EXPECT_TRUE(lines[1].pageBreakBefore);
    EXPECT_EQ(doc.plainLines(), (QStringList{"one", "   two"}));
}

// ------------------------------------------------------------------------------------------ PDF output

struct Word {
    // Counted from 1, in the order the pages appear in the tool's output.
    int page;
    // Box edges in PDF points.
    double xMin, yMin, xMax;
    QString text;
};

// A tool that can't start, exceeds 30 seconds, crashes or exits with an error gives an empty
// string, so the trouble surfaces in the caller's assertions on the text.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf)
{
    return runTool("pdftotext", {"-layout", pdf, "-"});
}

// The multiline option lets ^ match at the start of the "Pages:" line, which isn't the first one
// pdfinfo prints. Without a match the result is -1, which no real page count equals.
int pdfPages(const QString& pdf)
{
    const auto match = QRegularExpression(R"(^Pages:\s+(\d+))", QRegularExpression::MultilineOption)
                           .match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Page tags and words are matched by one expression so that they arrive in document order: each
// page tag raises the counter, and the words after it take that number. The text is kept as it
// stands in the markup, with entities such as &amp; left undecoded.
std::vector<Word> pdfWords(const QString& pdf)
{
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression token(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4)});
    }
    return words;
}

// Gives the first match, or null if there is none. The pointer refers into the vector, so the
// vector must outlive it and stay unchanged.
const Word* findWord(const std::vector<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The text of each page (pdftotext -layout), in order.
QStringList pdfPageTexts(const QString& pdf)
{
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. Dropping it makes the list's size equal the page count, which callers compare with
    // pdfPages().
    QStringList pages = pdfText(pdf).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The words of a text line of pdftotext -layout, in order.
QStringList wordsOf(const QString& line)
{
    static const QRegularExpression blanks(R"(\s+)");
    return line.split(blanks, Qt::SkipEmptyParts);
}

class PrintPdfTest : public testsupport::FolderTest {
protected:
    QString pdfPath(const QString& name) const { return folder.root() + "/" + name; }
};

TEST_F(PrintPdfTest, WordsAndOrderOnLines)
{
    PrintDocument doc;
    doc.endLine();
    doc.setFontSize(14);
    doc.setBold(true);
    doc.tab(17);
    doc.text("Customer card");
    doc.setFontSize(10);
    doc.setBold(false);
    doc.endLine();
    doc.endLine();
    doc.text("Name:");
    doc.tab(20);
    doc.text("Rossi Mario");
    doc.endLine();
    doc.text("Zones:");
    doc.tab(20);
    doc.number(12);
    doc.tab(30);
    doc.text("active");
    doc.endLine();
    doc.text("A rather long label text");
    // The label has 24 characters, so the print position is already 25.
    doc.tab(20);  // already passed: next line
    doc.text("wrapped");
    doc.endLine();

    const QString pdf = pdfPath("card.pdf");
    ASSERT_TRUE(renderToPdf(doc, pdf));
    QStringList lines = pdfText(pdf).split('\n');
    // Vertical spacing isn't under test here: empty lines go, and so does the form feed at the
    // end, which counts as blank when trimmed.
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(wordsOf(lines[0]), (QStringList{"Customer", "card"}));
    EXPECT_EQ(wordsOf(lines[1]), (QStringList{"Name:", "Rossi", "Mario"}));
    EXPECT_EQ(wordsOf(lines[2]), (QStringList{"Zones:", "12", "active"}));
    EXPECT_EQ(wordsOf(lines[3]), (QStringList{"A", "rather", "long", "label", "text"}));
    EXPECT_EQ(wordsOf(lines[4]), QStringList{"wrapped"});
    EXPECT_EQ(pdfPages(pdf), 1);
}

// "L1" stands at column 1 and marks the left edge, so column 30 must lie 29 average character
// widths to its right. The same column is measured at 10 and at 20 points, since the width follows
// the font in use.
TEST_F(PrintPdfTest, TabColumnsAreAverageCharacterWidthsOfTheFont)
{
    PrintDocument doc;
    doc.text("L1");
    doc.tab(30);
    doc.text("P30");
    doc.endLine();
    doc.setFontSize(20);
    doc.tab(30);
    doc.text("Q30");
    doc.endLine();
    doc.setFontSize(10);
    doc.text("WWWWWWWWWW");  // wider than its ten characters counted
    // By count the position is 11, so the tab stays on this line, although the drawn W's reach
    // past column 12. The renderer has to push "after" to the right.
    doc.tab(12);
    doc.text("after");
    doc.endLine();

    const QString pdf = pdfPath("columns.pdf");
    ASSERT_TRUE(renderToPdf(doc, pdf));
    const auto words = pdfWords(pdf);
    const Word* left = findWord(words, "L1");
    const Word* p30 = findWord(words, "P30");
    const Word* q30 = findWord(words, "Q30");
    const Word* wide = findWord(words, "WWWWWWWWWW");
    const Word* after = findWord(words, "after");
    // With no gap between them the tool may report both texts as one word, so either form is
    // accepted.
    const Word* joined = findWord(words, "WWWWWWWWWWafter");  // drawn right after the wide text
    QStringList found;
    for (const Word& w : words)
        found << w.text;
    ASSERT_TRUE(left && p30 && q30 && (joined || (wide && after)))
        << "words in the PDF: " << found.join(' ').toStdString();

    // Average character widths in PDF points (1/72 inch).
    QPrinter printer(QPrinter::HighResolution);
    // Measured on a printer device, as screen metrics would differ, then scaled from device dots
    // to the 72 points per inch used in the PDF boxes.
    auto avgPoints = [&](int size) {
        QFont font(fontFamily());
        font.setPointSize(size);
        return QFontMetricsF(font, &printer).averageCharWidth() * 72.0 / printer.resolution();
    };
    EXPECT_NEAR(p30->xMin - left->xMin, 29 * avgPoints(10), 1.0);
    EXPECT_NEAR(q30->xMin - left->xMin, 29 * avgPoints(20), 2.0);
    EXPECT_GT(q30->xMin, p30->xMin + 50) << "the column follows the font size";
    // A joined word has no separate boxes to compare. Otherwise the assertion above has ensured
    // that both pointers are set; half a point allows for rounding.
    if (!joined) {
        EXPECT_GE(after->xMin, wide->xMax - 0.5) << "tabbed text must not overlap wider text before it";
    }
}

TEST_F(PrintPdfTest, FullPageContinuesWithTheHeader)
{
    PrintDocument doc;
    // The renderer calls this with a document to fill when a page overflows, not for the first
    // page nor after newPage().
    doc.setPageHeader([](PrintDocument& h) {
        h.setBold(true);
        h.text("HEADER");
        h.tab(20);
        h.text("continued");  // left open: the renderer ends it
    });
    doc.text("Title");
    doc.endLine();
    for (int i = 1; i <= 150; ++i) {
        doc.text("row");
        doc.tab(10);
        doc.number(i);
        doc.endLine();
    }
    // Puts "explicit" alone on the last page, so the pages between the first and the last all come
    // from overflow.
    doc.newPage();
    doc.text("explicit");
    doc.endLine();

    const QString pdf = pdfPath("long.pdf");
    ASSERT_TRUE(renderToPdf(doc, pdf));
    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 3);  // 150 lines of 10 points do not fit one A4 page, and the break adds one

    const QStringList pageTexts = pdfPageTexts(pdf);
    ASSERT_EQ(pageTexts.size(), pages);
    int expectedRow = 1;
    // The row counter runs on across pages, so a row lost, repeated or swapped at a page change
    // fails at the spot.
    for (int p = 0; p < pages; ++p) {
        QStringList lines = pageTexts[p].split('\n');
        lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
        ASSERT_FALSE(lines.isEmpty()) << "page " << p + 1;
        const bool overflowPage = p > 0 && p < pages - 1;
        if (p == 0)
            EXPECT_EQ(wordsOf(lines[0]), QStringList{"Title"});
        else if (overflowPage)
            EXPECT_EQ(wordsOf(lines[0]), (QStringList{"HEADER", "continued"})) << "page " << p + 1;
        else
            EXPECT_EQ(wordsOf(lines[0]), QStringList{"explicit"}) << "no header after an explicit break";
        // The first line was checked above. Lines without a row, such as a page number, are passed
        // over.
        for (const QString& line : lines.mid(1)) {
            if (!line.contains("row"))
                continue;
            EXPECT_EQ(wordsOf(line), (QStringList{"row", QString::number(expectedRow)})) << "page " << p + 1;
            ++expectedRow;
        }
    }
    EXPECT_EQ(expectedRow, 151) << "every row once, in order";
}

// 45 records of five lines make 225 lines, enough for several pages. A record that doesn't fit in
// the space left must move whole to the next page.
TEST_F(PrintPdfTest, ARecordStaysOnOnePageAndPagesBeyondTheFirstAreNumbered)
{
    PrintDocument doc;
    doc.text("Title");
    doc.endLine();
    for (int r = 1; r <= 45; ++r) {
        doc.beginRecord();
        for (int l = 1; l <= 5; ++l) {
            doc.text(QStringLiteral("rec%1 line%2").arg(r).arg(l));
            doc.endLine();
        }
        doc.endRecord();
    }
    const QString pdf = pdfPath("records.pdf");
    ASSERT_TRUE(renderToPdf(doc, pdf));
    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 3);
    const QStringList pageTexts = pdfPageTexts(pdf);
    ASSERT_EQ(pageTexts.size(), pages);
    int righe = 0;
    for (int p = 0; p < pages; ++p) {
        QStringList lines = pageTexts[p].split('\n');
        lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
        ASSERT_FALSE(lines.isEmpty());
        // Taking the number off here also keeps it out of the record count below.
        EXPECT_EQ(lines.takeLast().trimmed(), QStringLiteral("%1/%2").arg(p + 1).arg(pages));
        // Lines found on this page for each record name. A record split by a page change would
        // show up as, say, 3 here and 2 on the next page, and both would fail the check for 5.
        QMap<QString, int> perRecord;
        for (const QString& line : lines)
            if (line.contains("line")) {
                ++perRecord[wordsOf(line).value(0)];
                ++righe;
            }
        for (auto it = perRecord.cbegin(); it != perRecord.cend(); ++it)
            EXPECT_EQ(it.value(), 5) << it.key().toStdString() << " split at the foot of page " << p + 1;
    }
    // The check per page can't notice a record that is missing altogether; the total can.
    EXPECT_EQ(righe, 225);

    PrintDocument breve;
    breve.text("one page");
    breve.endLine();
    ASSERT_TRUE(renderToPdf(breve, pdfPath("short.pdf")));
    // The whole text is compared, so a "1/1" on a single page would fail.
    EXPECT_EQ(pdfText(pdfPath("short.pdf")).simplified(), "one page");
}

// Blocks of a title kept with the next and its body, every other one after a filler line: the page breaks
// fall between a title and its body too, and no title is left at a page's foot.
TEST_F(PrintPdfTest, ATitleKeptWithTheNextGoesToThePageOfItsBody)
{
    PrintDocument doc;
    for (int b = 1; b <= 120; ++b) {
        // Runs once for odd b and not at all for even b. Blocks thus alternate between four and
        // three lines, which shifts where the page ends fall within them.
        for (int l = 0; l < b % 2; ++l) {
            doc.text(QStringLiteral("filler"));
            doc.endLine();
        }
        // Covers the empty line and the title. It is switched off before the body is printed, so
        // the chain ends with the body and doesn't tie one block to the next.
        doc.keepWithNext(true);
        doc.endLine();
        doc.setFontSize(14);
        doc.text(QStringLiteral("title%1").arg(b));
        doc.endLine();
        doc.setFontSize(10);
        doc.keepWithNext(false);
        doc.text(QStringLiteral("body%1").arg(b));
        doc.endLine();
    }
    const QString pdf = pdfPath("titles.pdf");
    ASSERT_TRUE(renderToPdf(doc, pdf));
    const QStringList pageTexts = pdfPageTexts(pdf);
    ASSERT_GE(pageTexts.size(), 3);
    int titoli = 0;
    for (int p = 0; p < pageTexts.size(); ++p) {
        const QStringList parole = wordsOf(pageTexts[p]);
        for (int b = 1; b <= 120; ++b)
            if (parole.contains(QStringLiteral("title%1").arg(b))) {
                ++titoli;
                EXPECT_TRUE(parole.contains(QStringLiteral("body%1").arg(b))) << "title " << b << " alone at the foot of page " << p + 1;
            }
    }
    // A title missing from the PDF would skip its check unnoticed; the count rules that out.
    EXPECT_EQ(titoli, 120);
}

TEST_F(PrintPdfTest, UnwritablePathFails)
{
    PrintDocument doc;
    doc.text("x");
    EXPECT_FALSE(renderToPdf(doc, folder.root() + "/missing/folder/out.pdf"));
    EXPECT_FALSE(renderToPdf(doc, folder.root()));  // a folder, not a file
    EXPECT_FALSE(renderToPdf(doc, QString()));
    // print() has to pass on the renderer's failure when the target is a PDF path.
    EXPECT_FALSE(print(doc, PrintTarget{QString(), folder.root() + "/missing/out.pdf", 1}));
}

TEST_F(PrintPdfTest, ChoiceAndPrint)
{
    PrintDocument doc;
    doc.text("printed");
    doc.endLine();

    // Stands in for the user's choice, so no dialog opens; an empty optional means cancelled.
    setChoiceForTests([] { return std::optional<PrintTarget>(); });
    EXPECT_FALSE(choosePrintTarget(nullptr).has_value()) << "cancel";

    const QString pdf = pdfPath("chosen.pdf");
    setChoiceForTests([pdf] { return std::optional<PrintTarget>(PrintTarget{QString(), pdf, 1}); });
    const auto target = choosePrintTarget(nullptr);
    // Cleared before the assertions, because a failed ASSERT leaves the test at once and the
    // choice would stay set for later tests.
    setChoiceForTests({});
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->pdfPath, pdf);
    ASSERT_TRUE(print(doc, *target));
    EXPECT_EQ(wordsOf(pdfText(pdf)), QStringList{"printed"});

    // With no PDF path the target is a printer, and an unknown name must give false.
    EXPECT_FALSE(print(doc, PrintTarget{"no such printer here", QString(), 1}));
}

}  // namespace
