#pragma once
// A print job as the report procedures build it: lines of text placed at tab columns, in a font size and
// weight, with page breaks. The document is rendered afterwards to a printer or to a PDF file.
//
// Print rules kept in one place:
// - a tab column n is the character position n (counted from 1 at the left margin) in average character widths
//   of the current font; a column below 1 counts as 1;
// - a tab to a column the line has already passed goes to that column of the next line;
// - text printed without a tab follows what was printed before it; the print position moves past it, counted
//   in characters; a line break inside the text ends the line there;
// - a number prints with a leading blank for its sign (or "-") and a trailing blank, without needless
//   decimals: " 12 ", "-3.5 ", " 2 ";
// - an ended line with nothing printed on it is an empty line as high as the current font;
// - a page that is full continues on the next page, after the page header when one is set; an explicit
//   newPage() does not print the header (a report that breaks on purpose prints its own heading);
// - the lines of a record (beginRecord() to endRecord()) go on one page: a record that would not fit on
//   the rest of the page starts the next one, unless it is longer than a page;
// - lines kept with the next (keepWithNext(true), a section title) go on the page of the line or record that
//   follows them, so that a title never stands alone at a page's foot;
// - a document of more than one page prints the page number and the page count at the foot of every page.
//
// Rendering uses the family fontFamily() at the document's point sizes. A segment placed by a tab starts at
// its column, or right after the text before it when that text is wider than its characters counted; text
// continued without a tab starts where the text before it ends.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace platform::printer {

struct Segment {
    int column = 1;      // character column where the text starts
    QString text;
    int pointSize = 10;
    bool bold = false;
    bool tabbed = true;  // placed at its column by a tab (or first on its line); false: follows the text before
};

struct Line {
    std::vector<Segment> segments;
    bool pageBreakBefore = false;
    int record = 0;      // the record the line belongs to (beginRecord); 0: none
    bool keepWithNext = false;  // on the page of the line after it
    int pointSize = 10;  // font size when the line was ended: the height of a line without text
    QString plainText() const;  // segments at their columns, filled with blanks
};

// The font family documents are rendered in.
QString fontFamily();
// A number as print() writes it: " 12 ", "-3.5 ".
QString numberText(double value);

class PrintDocument {
public:
    PrintDocument();

    void setFontSize(int pointSize);  // a size below 1 counts as 1
    int fontSize() const { return pointSize_; }
    void setBold(bool bold);
    bool bold() const { return bold_; }

    void tab(int column);             // move the print position to a column
    void text(const QString& text);   // print at the print position, which moves past it
    void number(double value);        // " 12 ", "-3.5 "
    void endLine();                   // end the current line (an empty line when nothing was printed on it)
    // Ends the open line; what follows starts a new page. Several in a row (or one before anything was
    // printed on the page) give no empty pages.
    void newPage();
    // The lines started up to endRecord() are one record, kept on one page (the open line is not ended:
    // begin a record at the start of a line).
    void beginRecord();
    void endRecord();
    // The lines started while on are kept on the page of the line (or record) that follows them.
    void keepWithNext(bool on);
    // Printed at the top of every page after the first that the renderer starts because a page was full.
    void setPageHeader(std::function<void(PrintDocument&)> header);

    int currentColumn() const;        // 1-based print position on the current line
    const std::vector<Line>& lines() const;  // the open line included, when it holds text
    QStringList plainLines() const;   // for tests and text output
    bool isEmpty() const { return lines_.empty(); }

private:
    friend class Renderer;
    Line& openLine();                 // the open line, started (in lines_) when needed
    void appendText(const QString& piece);
    void closeLine();

    std::vector<Line> lines_;         // the open line is the last one while lineOpen_
    bool lineOpen_ = false;           // lines_.back() is the open line and holds text
    bool pendingTab_ = false;         // a tab since the last text: the next text starts a placed segment
    bool breakPending_ = false;
    int record_ = 0;                  // the record the lines now ended belong to
    int records_ = 0;                 // records begun so far
    bool keep_ = false;               // the lines now started are kept with the next
    int column_ = 1;
    int pointSize_ = 10;
    bool bold_ = false;
    std::function<void(PrintDocument&)> header_;
};

// Renders a document on a printer that has been set up (QPrinter in printer or PDF mode). False on failure.
bool render(const PrintDocument& doc, QPrinter& printer);
// Renders to a PDF file (A4).
bool renderToPdf(const PrintDocument& doc, const QString& path);

// Where a print command sends its document. The print commands show the dialog first (a cancel prints
// nothing), then build the document, then print it.
struct PrintTarget {
    QString printerName;  // a printer of the system; empty: the PDF file below
    QString pdfPath;
    int copies = 1;
};

// The printer set-up: the printer every print dialog offers first, with its page settings. Shows the
// system's printer dialog on the set-up kept for the run; Cancel keeps it as it was. With no printer
// installed there is nothing to set up and nothing is shown: prints go to PDF files.
enum class SetupResult { Chosen, Cancelled, NoPrinter };
SetupResult setupPrinter(QWidget* parent, const QString& title);
// Tests replace the set-up dialog (an empty function: the dialog again) and the printers the system has
// (nullopt: the system's own).
void setSetupForTests(std::function<SetupResult()> setup);
void setPrintersForTests(std::optional<QStringList> printers);

// Shows the print dialog, or, when no printer is installed, asks for a PDF file name. The file is proposed
// under `name` (without its extension; empty: the caption of the window `parent` belongs to), in the folder
// setExportFolder names (else the documents folder, or the first folder the operator may write to). Empty
// when the operator cancels. Tests replace the dialog with setChoiceForTests.
std::optional<PrintTarget> choosePrintTarget(QWidget* parent, const QString& name = {});
// The program's exports folder: where a print file is proposed, and what is told of the file the operator
// chose, so that the next save dialog opens there.
void setExportFolder(std::function<QString()> proposed, std::function<void(const QString& path)> chosen);
void setChoiceForTests(std::function<std::optional<PrintTarget>()> choice);  // empty function: the dialog again
// False when the printer is unknown, the PDF cannot be written or the printer refuses the job.
bool print(const PrintDocument& doc, const PrintTarget& target);

}  // namespace platform::printer
