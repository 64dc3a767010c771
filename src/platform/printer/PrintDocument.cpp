/*
 * Collects print calls into a list of lines made of text segments, and later lays that list out on
 * a QPrinter or into a PDF file. While a document is built, the print position, a pending tab and
 * a pending page break are carried from call to call and settled when text arrives or a line is
 * closed. Rendering runs the same layout twice, first to count the pages and then to paint them,
 * so both passes must reach the same decisions. The last part picks the target: it shows the
 * dialogs, remembers the chosen printer and layout in function-local statics, and holds the
 * replacements used by tests.
 */
#include "platform/printer/PrintDocument.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform::printer {

QString fontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString numberText(double value)
{
    if (value == 0)
        value = 0;  // no "-0"
    const double magnitude = std::abs(value);
    QString digits;
    // The range test guards the cast, since converting infinity, NaN or a huge value to qint64 is
    // undefined. Other values take up to 15 significant digits without trailing zeros: 3.50 gives
    // "3.5" and 1e15 gives "1e+15".
    if (std::isfinite(magnitude) && magnitude < 1e15 && magnitude == std::trunc(magnitude))
        digits = QString::number(static_cast<qint64>(magnitude));
    else
        digits = QString::number(magnitude, 'g', 15);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

QString Line::plainText() const
{
    QString out;
    for (const Segment& s : segments) {
        // Columns count from 1 and string positions from 0: a segment at column 5 after "ab" is
        // padded to 4 characters, so two blanks go in. Text that already reaches past the column
        // is not cut; the segment follows it directly.
        const int start = std::max(s.column, 1) - 1;
        if (out.size() < start)
            out += QString(start - out.size(), QLatin1Char(' '));
        out += s.text;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Document

PrintDocument::PrintDocument() = default;

void PrintDocument::setFontSize(int pointSize)
{
    pointSize_ = std::max(pointSize, 1);
}

void PrintDocument::setBold(bool bold)
{
    bold_ = bold;
}

void PrintDocument::tab(int column)
{
    column = std::max(column, 1);
    // Strictly greater, so a tab to the current position stays on the line: after "abc" the
    // position is 4, tab(4) stays and tab(3) goes to the next line. It also holds without text:
    // tab(10) then tab(5) leaves an empty line. closeLine() resets the position and the pending
    // tab, so it must run before both are set.
    if (column_ > column)
        closeLine();
    column_ = column;
    pendingTab_ = true;
}

void PrintDocument::text(const QString& text)
{
    // A line break inside the text ends the line there; other control characters would upset the columns.
    QString piece;
    // "ab\r\ncd" closes the line after "ab" once, because the \n after a \r is skipped, and leaves
    // "cd" on an open line. A break at the very end leaves no open line, as appendText() ignores
    // the empty rest. Each control character becomes one blank, so the column count is unchanged.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            appendText(piece);
            piece.clear();
            closeLine();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            piece += c.unicode() < 0x20 ? QChar(QLatin1Char(' ')) : c;
        }
    }
    appendText(piece);
}

void PrintDocument::number(double value)
{
    appendText(numberText(value));
}

void PrintDocument::endLine()
{
    closeLine();
}

void PrintDocument::newPage()
{
    // Closing without an open line would add an empty line, hence the test. The position is still
    // reset below, because a tab may have moved it without starting a line.
    if (lineOpen_)
        closeLine();
    column_ = 1;
    pendingTab_ = false;
    // A break before the first line is dropped, so the document cannot begin with an empty page.
    if (!lines_.empty())
        breakPending_ = true;  // stays set until a line takes it, so breaks in a row make one
}

void PrintDocument::beginRecord()
{
    // Numbers are not reused within a document, so two records in direct succession still differ.
    // The renderer finds the end of a record only by a change of this number.
    record_ = ++records_;
}

void PrintDocument::endRecord()
{
    record_ = 0;
}

void PrintDocument::keepWithNext(bool on)
{
    // Read when a line is started, so switching it in the middle of an open line affects only the
    // lines after that one.
    keep_ = on;
}

void PrintDocument::setPageHeader(std::function<void(PrintDocument&)> header)
{
    header_ = std::move(header);
}

int PrintDocument::currentColumn() const
{
    return column_;
}

const std::vector<Line>& PrintDocument::lines() const
{
    return lines_;
}

QStringList PrintDocument::plainLines() const
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(lines_.size()));
    for (const Line& line : lines_)
        out << line.plainText();
    return out;
}

// The line enters lines_ at once, before it is ended, with its break, record and keep flags fixed
// at this moment. The returned reference holds only until the next line is added, since the vector
// may then move its elements.
Line& PrintDocument::openLine()
{
    if (!lineOpen_) {
        Line line;
        line.pageBreakBefore = breakPending_;
        line.record = record_;
        line.keepWithNext = keep_;
        line.pointSize = pointSize_;
        lines_.push_back(std::move(line));
        breakPending_ = false;
        lineOpen_ = true;
    }
    return lines_.back();
}

void PrintDocument::appendText(const QString& piece)
{
    if (piece.isEmpty())
        return;
    Line& line = openLine();
    // Text joins the last segment only when no tab came between and size and weight are the same.
    // "ab" in normal and then "cd" in bold give two segments, the second at column 3 with tabbed
    // false, so it is drawn right where "ab" ends.
    if (!pendingTab_ && !line.segments.empty() && line.segments.back().pointSize == pointSize_
        && line.segments.back().bold == bold_) {
        line.segments.back().text += piece;
    } else {
        Segment s;
        s.column = column_;
        s.text = piece;
        s.pointSize = pointSize_;
        s.bold = bold_;
        s.tabbed = pendingTab_ || line.segments.empty();
        line.segments.push_back(std::move(s));
    }
    pendingTab_ = false;
    // Counts UTF-16 units, so a character outside the basic plane moves the position by two.
    column_ += static_cast<int>(piece.size());
}

// An open line already holds text and is only finished; with none open, an empty line is added,
// which takes the pending page break. Callers that want no empty line must check lineOpen_ first.
void PrintDocument::closeLine()
{
    if (lineOpen_) {
        lines_.back().pointSize = pointSize_;
        lineOpen_ = false;
    } else {
        Line line;
        line.pageBreakBefore = breakPending_;
        line.record = record_;
        line.keepWithNext = keep_;
        line.pointSize = pointSize_;
        lines_.push_back(std::move(line));
        breakPending_ = false;
    }
    column_ = 1;
    pendingTab_ = false;
}

// ---------------------------------------------------------------------------------------------------------
// Rendering

namespace {

QFont printFont(int pointSize, bool bold)
{
    QFont font(fontFamily());
    font.setPointSize(std::max(pointSize, 1));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

}  // namespace

// Keeps references only, so the document and the printer must outlive it. It is a friend of
// PrintDocument to reach the page header function. lay() resets the position, page number and
// first-line flag at the start of each pass.
class Renderer {
public:
    Renderer(const PrintDocument& doc, QPrinter& printer) : doc_(doc), printer_(printer) {}

    bool run()
    {
        // A first pass lays the pages out without painting: the foot of each page names the page count.
        paint_ = false;
        lay();
        // lay() counts from 1 and startPage() adds one, so the page reached at the end is the page
        // count.
        pages_ = page_;
        paint_ = true;

        QPainter painter;
        if (!painter.begin(&printer_))
            return false;
        painter_ = &painter;

        // A printer that cannot make copies itself gets the document as many times.
        const int copies = printer_.supportsMultipleCopies() ? 1 : std::max(printer_.copyCount(), 1);
        bool ok = true;
        for (int copy = 0; copy < copies && ok; ++copy) {
            // QPainter::begin() opens the first page only, so each later copy needs a page of its
            // own before lay() counts from 1 again.
            if (copy > 0)
                ok = startPage();
            if (ok)
                ok = lay();
        }
        painter_ = nullptr;
        return painter.end() && ok;
    }

private:
    struct Metrics {
        qreal height = 0;
        qreal ascent = 0;
    };

    bool lay()
    {
        const QFontMetricsF foot(printFont(kFootSize, false), &printer_);
        // Two foot lines stay free at the bottom of each page, even when no foot is printed,
        // because the first pass does not know the page count yet. With a height of 1000 and a
        // foot spacing of 20, 960 is left for text.
        pageHeight_ = printer_.height() - 2 * foot.lineSpacing();
        y_ = 0;
        page_ = 1;
        first_ = true;
        const std::vector<Line>& lines = doc_.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!drawDocumentLine(lines, i))
                return false;
        }
        drawFoot();
        return true;
    }

    Metrics measure(const Line& line) const
    {
        Metrics m;
        if (line.segments.empty()) {
            const QFontMetricsF fm(printFont(line.pointSize, false), &printer_);
            m.height = fm.lineSpacing();
            m.ascent = fm.ascent();
            return m;
        }
        qreal descent = 0;
        qreal leading = 0;
        // All segments share one baseline, so the largest ascent and the largest descent are
        // added, even from different fonts: ascents 12 and 9, descents 3 and 4 and a leading of 1
        // give 12 + 4 + 1 = 17.
        for (const Segment& s : line.segments) {
            const QFontMetricsF fm(printFont(s.pointSize, s.bold), &printer_);
            m.ascent = std::max(m.ascent, fm.ascent());
            descent = std::max(descent, fm.descent());
            leading = std::max(leading, fm.leading());
        }
        m.height = m.ascent + descent + leading;
        return m;
    }

    bool startPage()
    {
        // The foot belongs to the page being left, so it is drawn before newPage() moves the
        // painter on and before page_ changes. The counting pass does the same steps without
        // touching the printer.
        drawFoot();
        if (paint_ && !printer_.newPage())
            return false;
        ++page_;
        y_ = 0;
        return true;
    }

    void drawFoot()
    {
        if (!paint_ || pages_ < 2)
            return;
        const QFont font = printFont(kFootSize, false);
        const QFontMetricsF fm(font, &printer_);
        const QString text = QStringLiteral("%1/%2").arg(page_).arg(pages_);
        painter_->setFont(font);
        painter_->drawText(QPointF((printer_.width() - fm.horizontalAdvance(text)) / 2, printer_.height() - fm.descent()),
                           text);
    }

    // The height of the record that starts at line i, with the lines that follow in it.
    qreal recordHeight(const std::vector<Line>& lines, size_t i) const
    {
        qreal h = 0;
        for (size_t k = i; k < lines.size() && lines[k].record == lines[i].record; ++k) {
            // An explicit break inside the record ends the sum, since the lines after it go on a
            // new page in any case.
            if (k > i && lines[k].pageBreakBefore)
                break;
            h += measure(lines[k]).height;
        }
        return h;
    }

    static bool startsRecord(const std::vector<Line>& lines, size_t i)
    {
        return lines[i].record != 0 && (i == 0 || lines[i - 1].record != lines[i].record);
    }

    // The height of the lines kept with the next that start at line i, with the line or record after them.
    qreal keptHeight(const std::vector<Line>& lines, size_t i) const
    {
        qreal h = 0;
        size_t k = i;
        // Adds up a whole run of kept lines and what follows it: a title 20 high before a record
        // of three lines of 12 needs 20 + 36 = 56. A page break after the first line ends the run,
        // as nothing beyond it can share the page.
        for (; k < lines.size() && lines[k].keepWithNext; ++k) {
            if (k > i && lines[k].pageBreakBefore)
                return h;
            h += measure(lines[k]).height;
        }
        if (k < lines.size() && !lines[k].pageBreakBefore)
            h += startsRecord(lines, k) ? recordHeight(lines, k) : measure(lines[k]).height;
        return h;
    }

    bool drawDocumentLine(const std::vector<Line>& lines, size_t i)
    {
        const Line& line = lines[i];
        const Metrics m = measure(line);
        qreal needed = m.height;
        if (!line.pageBreakBefore) {
            // A record, or lines kept with what follows them, longer than a page could never fit: they are
            // left to break where the page is full.
            const qreal h = line.keepWithNext && (i == 0 || !lines[i - 1].keepWithNext) ? keptHeight(lines, i)
                            : startsRecord(lines, i)                                   ? recordHeight(lines, i)
                                                                                       : m.height;
            // A new page begins with the header, so the block must fit below it. With a page of
            // 900 and a header of 100, a record of 850 exceeds 800, and only its first line is
            // asked to fit here.
            if (h <= pageHeight_ - headerHeight())
                needed = h;
        }
        if (line.pageBreakBefore && !first_) {
            // A break on the very first line starts no page, as first_ is still set. For full
            // pages, y_ > 0 lets a line taller than the page be drawn at the top rather than leave
            // an empty page before it.
            if (!startPage())
                return false;
        } else if (y_ > 0 && y_ + needed > pageHeight_) {
            if (!startPage())
                return false;
            drawHeader();
        }
        first_ = false;
        draw(line, m);
        return true;
    }

    // Builds the header anew on each call, and drawDocumentLine() asks for its height for each
    // line without a page break. The header function must therefore give the same lines every
    // time, or the painted pages may differ from the counted ones.
    std::vector<Line> headerLines() const
    {
        if (!doc_.header_)
            return {};
        PrintDocument header;
        doc_.header_(header);
        // endLine() would add an empty line here whenever the header had already ended its last
        // one.
        header.newPage();  // closes the open line
        return header.lines();
    }

    qreal headerHeight() const
    {
        qreal h = 0;
        for (const Line& line : headerLines())
            h += measure(line).height;
        return h;
    }

    void drawHeader()
    {
        for (const Line& line : headerLines()) {
            const Metrics m = measure(line);
            if (y_ > 0 && y_ + m.height > pageHeight_)
                break;  // a header taller than the page is cut rather than repeated without end
            draw(line, m);
        }
    }

    void draw(const Line& line, const Metrics& m)
    {
        if (paint_) {
            qreal end = 0;  // where the text drawn so far on this line ends
            for (const Segment& s : line.segments) {
                const QFont font = printFont(s.pointSize, s.bold);
                const QFontMetricsF fm(font, &printer_);
                qreal x = end;
                // Column 11 at an average character width of 6 starts at 60, or at the end of the
                // previous text if that lies further right.
                if (s.tabbed)
                    x = std::max(x, (std::max(s.column, 1) - 1) * fm.averageCharWidth());
                painter_->setFont(font);
                painter_->drawText(QPointF(x, y_ + m.ascent), s.text);
                end = x + fm.horizontalAdvance(s.text);
            }
        }
        // Advances in the counting pass too; this is what makes both passes break pages at the
        // same lines.
        y_ += m.height;
    }

    static constexpr int kFootSize = 8;
    const PrintDocument& doc_;
    QPrinter& printer_;
    // Null during the counting pass, so it may be used only where paint_ is true.
    QPainter* painter_ = nullptr;
    bool paint_ = true;
    qreal pageHeight_ = 0;
    qreal y_ = 0;
    int page_ = 1;
    int pages_ = 1;
    bool first_ = true;
};

bool render(const PrintDocument& doc, QPrinter& printer)
{
    return Renderer(doc, printer).run();
}

bool renderToPdf(const PrintDocument& doc, const QString& path)
{
    if (path.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(path);
    // Set explicitly so that the output is a PDF whatever the suffix of the path.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return render(doc, printer);
}

// ---------------------------------------------------------------------------------------------------------
// Print target

namespace {

// The name a print file is proposed under: the name given, else the caption of the window that prints,
// without the characters a file name cannot hold.
QString proposedName(QWidget* parent, const QString& given)
{
    // A name of blanks only counts as not given. "a/b: c" becomes "a-b- c", and leading dots are
    // removed below because they would make a hidden file on Unix systems.
    QString name = !given.trimmed().isEmpty() ? given : parent ? parent->window()->windowTitle() : QString();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QGuiApplication::applicationDisplayName() : name;
}

struct ExportFolder {
    std::function<QString()> proposed;
    std::function<void(const QString&)> chosen;
};
// Created on first use and kept until the program ends, like the other static holders below; all
// callers share the one returned reference.
ExportFolder& exportFolder()
{
    static ExportFolder folder;
    return folder;
}

// The exports folder, else the documents folder, or the home folder when there is none, or the temporary
// folder: the first the operator may write to.
QString proposedFolder()
{
    const QString exports = exportFolder().proposed ? exportFolder().proposed() : QString();
    for (const QString& folder : {exports, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                  QDir::homePath(), QDir::tempPath()}) {
        const QFileInfo info(folder);
        // A folder that does not exist is passed over, not created.
        if (!folder.isEmpty() && info.isDir() && info.isWritable())
            return folder;
    }
    return QDir::tempPath();
}

std::function<std::optional<PrintTarget>()>& testChoice()
{
    static std::function<std::optional<PrintTarget>()> choice;
    return choice;
}

std::function<SetupResult()>& testSetup()
{
    static std::function<SetupResult()> setup;
    return setup;
}

// No value means asking the system; an empty list means a system without printers, which leads to
// the PDF file dialog.
std::optional<QStringList>& testPrinters()
{
    static std::optional<QStringList> printers;
    return printers;
}

bool printerInstalled()
{
    return testPrinters() ? !testPrinters()->isEmpty() : !QPrinterInfo::availablePrinters().isEmpty();
}

// What the printer set-up chose: the printer the print dialogs start from, and its page layout.
struct Setup {
    QString printerName;
    std::optional<QPageLayout> layout;
};
Setup& chosenSetup()
{
    static Setup setup;
    return setup;
}

// A printer as the set-up left it (the system's default printer before any set-up, or when the chosen one is
// gone).
void applySetup(QPrinter& printer)
{
    const Setup& s = chosenSetup();
    if (s.printerName.isEmpty() || QPrinterInfo::printerInfo(s.printerName).isNull())
        return;
    printer.setPrinterName(s.printerName);
    if (s.layout)
        printer.setPageLayout(*s.layout);
}

}  // namespace

void setSetupForTests(std::function<SetupResult()> setup)
{
    testSetup() = std::move(setup);
}

void setPrintersForTests(std::optional<QStringList> printers)
{
    testPrinters() = std::move(printers);
}

SetupResult setupPrinter(QWidget* parent, const QString& title)
{
    // Checked before the test replacement, so a test of the set-up also needs a printer in the
    // list.
    if (!printerInstalled())
        return SetupResult::NoPrinter;
    if (testSetup())
        return testSetup()();
    QPrinter printer(QPrinter::HighResolution);
    applySetup(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // A set-up chooses the printer and its settings; what to print is chosen by each print.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Output to a file is treated like a cancel, because only a real printer can be kept as the
    // set-up.
    if (dialog.exec() != QDialog::Accepted || printer.outputFormat() != QPrinter::NativeFormat)
        return SetupResult::Cancelled;
    chosenSetup() = {printer.printerName(), printer.pageLayout()};
    return SetupResult::Chosen;
}

void setChoiceForTests(std::function<std::optional<PrintTarget>()> choice)
{
    testChoice() = std::move(choice);
}

void setExportFolder(std::function<QString()> proposed, std::function<void(const QString& path)> chosen)
{
    exportFolder() = {std::move(proposed), std::move(chosen)};
}

std::optional<PrintTarget> choosePrintTarget(QWidget* parent, const QString& given)
{
    // Unlike in setupPrinter(), the test replacement comes before the printer check. The first
    // call fetches the function and the second runs it.
    if (testChoice())
        return testChoice()();

    PrintTarget target;
    const QString name = proposedName(parent, given);
    if (printerInstalled()) {
        QPrinter printer(QPrinter::HighResolution);
        applySetup(printer);
        printer.setDocName(name);  // the dialog's print-to-file name
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        if (printer.outputFormat() == QPrinter::PdfFormat) {  // the dialog's "print to file"
            target.pdfPath = printer.outputFileName();
            if (target.pdfPath.isEmpty())
                return std::nullopt;
        } else {
            target.printerName = printer.printerName();
        }
        target.copies = std::max(printer.copyCount(), 1);
        return target;
    }

    QString path = QFileDialog::getSaveFileName(parent, QString(),
                                                QDir(proposedFolder()).filePath(name + QStringLiteral(".pdf")),
                                                QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return std::nullopt;
    // "report" becomes "report.pdf", while a name with any suffix is left as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    target.pdfPath = path;
    // Receives the full path of the file with its suffix, not just the folder.
    if (exportFolder().chosen)
        exportFolder().chosen(path);
    return target;
}

bool print(const PrintDocument& doc, const PrintTarget& target)
{
    if (target.printerName.isEmpty())
        return renderToPdf(doc, target.pdfPath);

    // Looked up again here, since the printer may have been removed after the target was chosen.
    const QPrinterInfo info = QPrinterInfo::printerInfo(target.printerName);
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    if (chosenSetup().layout && chosenSetup().printerName == target.printerName)
        printer.setPageLayout(*chosenSetup().layout);  // the set-up's paper and orientation
    printer.setCopyCount(std::max(target.copies, 1));
    return render(doc, printer);
}

}  // namespace platform::printer
