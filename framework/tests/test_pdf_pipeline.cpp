// The tests drive PdfPipeline with real files in a scratch folder and read the results back
// through the helper tools and libqpdf. A printed page travels from PCL text in LASER through
// PTKST, which lays it over the background as LASn.PDF, to PTKUN, which joins the pages into
// LASER.PDF; PTKCOM then gathers finished documents in LOLVA1.PDF. The form tests follow a second
// path: FDF_INI, one form_field call per value, then FDF_FIN. File names are relative, so each
// test makes its ScratchFolder before touching a file. The define has to precede the first qpdf
// header to have its effect.
#define POINTERHOLDER_TRANSITION 4  // libqpdf's pointers as std::shared_ptr

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "framework/pcl.h"
#include "framework/pdf_pipeline.h"
#include "print/print_tools.h"

namespace qira::framework {
namespace {

using namespace print_tests;

// A background form: a grey band on row 10, columns 10 to 39.
void make_background(const fs::path& path) {
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, and is allowed
    // here because the function returns void.
    ASSERT_TRUE(pcl_to_pdf(laser_setup() + at(10, 10, std::string(30, '\xB1')), path).ok);
}

// One invoice page as a program writes it into LASER: a black block on
// row 10 column 12, inside the background's band.
std::string invoice_page(int n) {
    // The column moves with the page number, so Totale2 stands at column 32 and a page in the
    // wrong place of the join shows up. The setup after the form feed must not open another page:
    // the tests expect one page from this text alone and three from three of them in a row.
    return laser_setup() + at(0, 0, "FATTURA") + at(10, 12, "\xDB") +
           at(20, 30 + n, "Totale" + std::to_string(n)) + "\f" + laser_setup();
}

// Pixel centres of cells of that grid.
int cell_x(int column) { return static_cast<int>(left_offset + (column + 0.5) * 7.2); }
// A row is 12 units high, so row 10 gives 126, halfway between 120 and 132.
int cell_y(int row) { return row * 12 + 6; }

// Runs the whole sequence for pages numbered from 1: each round replaces LASER, and sets the page
// number both as a counter and as text before PTKST.
Outcome print_pages(PdfPipeline& pipeline, int pages, ScreenBuffer* screen = nullptr) {
    for (int n = 1; n <= pages; ++n) {
        write_file("LASER", invoice_page(n));
        pipeline.page_counter = n;
        pipeline.page_text = std::to_string(n);
        // The first page that fails ends the run with its own outcome, so the join is not tried on
        // an incomplete set.
        if (Outcome page = pipeline.PTKST(screen); !page.ok) return page;
    }
    // The counter still holds the number of the last page when the join starts.
    return pipeline.PTKUN();
}

TEST(PdfPipeline, PagesOverTheBackgroundJoinIntoLaserPdf) {
    ScratchFolder scratch;
    make_background("FONDO.PDF");
    // This leftover is not a PDF, so the run can pass only if PTKST replaces it.
    write_file("LAS2.PDF", "vecchia pagina");
    PdfPipeline pipeline;
    pipeline.background_file = "FONDO.PDF";
    ScreenBuffer screen(25, 80);
    const Outcome done = print_pages(pipeline, 3, &screen);
    ASSERT_TRUE(done.ok) << done.message;
    // One status window for the run, showing the last page.
    EXPECT_EQ(pipeline.status_window_flag, 1);
    EXPECT_TRUE(pipeline.status_window_handle.held());
    std::string status;
    // The screen is read with rows and columns counted from 1; the ten cells hold the word, two
    // blanks, the digit in column 9 and a blank.
    for (int col = 1; col <= 10; ++col) status.push_back(static_cast<char>(screen.get(1, col).ch));
    EXPECT_EQ(status, "Pagina  3 ");
    EXPECT_EQ(screen.get(1, 1).attr, console::make_attr(0, 14));

    // The page files are still there after the join, each with its single page.
    for (const char* name : {"LAS1.PDF", "LAS2.PDF", "LAS3.PDF"}) EXPECT_EQ(page_count(name), 1) << name;
    ASSERT_EQ(page_count("LASER.PDF"), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string total = "Totale" + std::to_string(page);
        EXPECT_NE(layout_text("LASER.PDF", page).find(total), std::string::npos);
        // Without the flag, a page lacking the word would skip both position checks and pass.
        bool found = false;
        for (const Word& w : words("LASER.PDF", page)) {
            if (w.text != total) continue;
            found = true;
            EXPECT_EQ(row_of(w), 20);
            EXPECT_EQ(column_of(w), 30 + page);
        }
        EXPECT_TRUE(found) << total;
    }
    // The band shows around the black block, which covers it.
    const int band = gray_at("LASER.PDF", 2, cell_x(20), cell_y(10));
    // Grey runs from 0 for black to 255 for white, so these bounds accept a shade and refuse both
    // a bare page and a solid block.
    EXPECT_GT(band, 60);
    EXPECT_LT(band, 200);
    EXPECT_LT(gray_at("LASER.PDF", 2, cell_x(12), cell_y(10)), 30);
}

TEST(PdfPipeline, OverlayFlag999PutsTheFormInFront) {
    ScratchFolder scratch;
    // A background named with its Windows folder, mapped under the root.
    const char* old_root = std::getenv("QIRA_ROOT");
    // The value is copied because setenv may overwrite the string getenv pointed to. After that,
    // old_root serves only to tell an unset variable from a set one.
    const std::string saved_root = old_root ? old_root : "";
    setenv("QIRA_ROOT", (scratch.path() / "root").c_str(), 1);
    fs::create_directories("root/C/QIRA/MODULI");
    make_background("root/C/QIRA/MODULI/PASS.PDF");
    PdfPipeline pipeline;
    pipeline.folder = scratch.path();
    // The drive letter becomes a folder and the backslashes become separators, which leads to
    // root/C/QIRA/MODULI/PASS.PDF, where the form was just made.
    pipeline.background_file = "C:\\QIRA\\MODULI\\PASS.PDF";
    pipeline.overlay_flag = 999;
    const Outcome done = print_pages(pipeline, 1);
    // The environment is put back before the first assertion on the result, since a failed ASSERT
    // would leave the test and pass the changed root on to the tests after it.
    if (old_root) setenv("QIRA_ROOT", saved_root.c_str(), 1);
    else unsetenv("QIRA_ROOT");
    ASSERT_TRUE(done.ok) << done.message;
    // The same cell is below 30 when the page lies over the form. Here the grey band covers the
    // black block, so the cell has the shade of the band.
    const int block = gray_at("LAS1.PDF", 1, cell_x(12), cell_y(10));
    EXPECT_GT(block, 60);
    EXPECT_LT(block, 200);
    // The text outside the band is still there.
    EXPECT_NE(layout_text("LAS1.PDF", 1).find("Totale1"), std::string::npos);
}

// Each failure starts with an old file under the output name: the step must report the error and
// also remove that file, or an earlier print could be taken for the new one.
TEST(PdfPipeline, FailedStepsLeaveNoStalePdf) {
    ScratchFolder scratch;
    make_background("FONDO.PDF");
    PdfPipeline pipeline;
    pipeline.page_counter = 1;
    pipeline.page_text = "1";

    // The background is missing.
    write_file("LAS1.PDF", "vecchia");
    write_file("LASER", invoice_page(1));
    // The print file is good here, so the missing background is the one cause of the failure.
    pipeline.background_file = "MANCA.PDF";
    Outcome page = pipeline.PTKST();
    EXPECT_FALSE(page.ok);
    EXPECT_NE(page.message.find("PDF di sfondo non trovato"), std::string::npos) << page.message;
    EXPECT_FALSE(fs::exists("LAS1.PDF"));

    // The print file is damaged: no page, no LASER.PDF of an older run.
    pipeline.background_file = "FONDO.PDF";
    write_file("LAS1.PDF", "vecchia");
    write_file("LASER.PDF", "vecchio");
    // The text ends inside an escape sequence, with neither a number nor the closing letter of the
    // command.
    write_file("LASER", laser_setup() + "Totale\x1B&a");
    page = pipeline.PTKST();
    EXPECT_FALSE(page.ok);
    EXPECT_NE(page.message.find("troncato"), std::string::npos) << page.message;
    EXPECT_FALSE(fs::exists("LAS1.PDF"));
    // The old LASER.PDF is written again so that the join has one to remove, whatever the failed
    // PTKST did with the first.
    write_file("LASER.PDF", "vecchio");
    const Outcome joined = pipeline.PTKUN();
    EXPECT_FALSE(joined.ok);
    // The failed page left no LAS1.PDF, and the message of the join has to name that file.
    EXPECT_NE(joined.message.find("LAS1.PDF"), std::string::npos) << joined.message;
    EXPECT_FALSE(fs::exists("LASER.PDF"));

    // A background that is not a PDF.
    write_file("ROTTO.PDF", "non un PDF");
    // A whole page replaces the damaged one, so that now only the background can fail.
    write_file("LASER", invoice_page(1));
    pipeline.background_file = "ROTTO.PDF";
    page = pipeline.PTKST();
    EXPECT_FALSE(page.ok);
    EXPECT_NE(page.message.find("Impossibile applicare lo sfondo"), std::string::npos);
    EXPECT_FALSE(fs::exists("LAS1.PDF"));
}

// The join takes the pages PTKST laid as it left them in memory, unless a
// page file was rewritten since; a page laid on an earlier background keeps
// it after the background changes.
TEST(PdfPipeline, JoinTakesThePageFilesAsTheyAreNow) {
    ScratchFolder scratch;
    make_background("FONDO.PDF");
    ASSERT_TRUE(pcl_to_pdf(laser_setup() + at(30, 10, std::string(30, '\xB1')), "ALTRO.PDF").ok);
    PdfPipeline pipeline;
    for (int n = 1; n <= 3; ++n) {
        write_file("LASER", invoice_page(n));
        // Pages 1 and 3 lie on the form with its band on row 10, page 2 on the one with its band
        // on row 30.
        pipeline.background_file = n == 2 ? "ALTRO.PDF" : "FONDO.PDF";
        pipeline.page_counter = n;
        pipeline.page_text = std::to_string(n);
        ASSERT_TRUE(pipeline.PTKST().ok) << n;
    }
    // The page file is replaced after PTKST laid it and before the join; the new one has neither a
    // band nor the word Totale3.
    ASSERT_TRUE(pcl_to_pdf(laser_setup() + at(20, 30, "Sostituita"), "LAS3.PDF").ok);
    const Outcome joined = pipeline.PTKUN();
    ASSERT_TRUE(joined.ok) << joined.message;
    ASSERT_EQ(page_count("LASER.PDF"), 3);
    // Below 200 means a band at that spot, above 200 bare paper. Page 1 has its band on row 10 and
    // none on row 30, and page 2 the reverse, so a join that used one background for both would
    // fail.
    EXPECT_LT(gray_at("LASER.PDF", 1, cell_x(20), cell_y(10)), 200);
    EXPECT_GT(gray_at("LASER.PDF", 1, cell_x(20), cell_y(30)), 200);
    EXPECT_GT(gray_at("LASER.PDF", 2, cell_x(20), cell_y(10)), 200);
    EXPECT_LT(gray_at("LASER.PDF", 2, cell_x(20), cell_y(30)), 200);
    EXPECT_NE(layout_text("LASER.PDF", 2).find("Totale2"), std::string::npos);
    EXPECT_NE(layout_text("LASER.PDF", 3).find("Sostituita"), std::string::npos);
    // The old text must be gone, which rules out a join that took page 3 from memory.
    EXPECT_EQ(layout_text("LASER.PDF", 3).find("Totale3"), std::string::npos);
}

// The pixels of a page rendered at 36 dots per inch in grey.
std::string rendered(const fs::path& pdf, int page) {
    // The path is copied because replace_extension changes the object it is called on. With
    // -singlefile, pdftoppm adds no page number, so a second page of the same PDF overwrites the
    // picture of the first, and the file has to be read at once.
    const fs::path prefix = fs::path(pdf).replace_extension("");
    run_tool("pdftoppm", {"-r", "36", "-gray", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile",
                          pdf.string(), prefix.string()});
    const std::string pgm = read_file(prefix.string() + ".pgm");
    // After the header's fourth field (P5, width, height, 255) and its blank.
    size_t at = 0;
    // In a header such as "P5\n306 396\n255\n" the position stops at 2, 6, 10 and 14, and the
    // pixels begin at 15.
    for (int field = 0; field < 4; ++field) {
        at = pgm.find_first_not_of(" \n", at);
        at = pgm.find_first_of(" \n", at);
    }
    // Exactly one blank is skipped. Skipping every blank would also eat leading pixels whose value
    // happens to be 10 or 32.
    return pgm.substr(at + 1);
}

// Backgrounds as other programs write them (a font of their own embedded,
// objects packed in object streams, a page turned by /Rotate) lie under
// every page: each pixel of a page is the darker of the page alone and the
// background alone. The files pass qpdf's checks, and the joined document
// holds the background once.
TEST(PdfPipeline, BackgroundsOfOtherMakersLieUnderEveryPage) {
    ScratchFolder scratch;
    // The setup is left out so that the same marks can be printed both upright and sideways.
    const std::string form = at(2, 30, "MODULO D'ORDINE") + at(10, 10, std::string(30, '\xB1'));
    ASSERT_TRUE(pcl_to_pdf(laser_setup() + form, "NOSTRO.PDF").ok);
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x escape. The l1O command selects landscape, which the rotation by 90 degrees below
    // then turns upright.
    ASSERT_TRUE(pcl_to_pdf("\x1B" "E\x1B&l1O" + form, "ORIZZONTALE.PDF").ok);
    run_tool("pdftocairo", {"-pdf", "NOSTRO.PDF", "CAIRO.PDF"});
    run_tool("qpdf", {"--object-streams=generate", "CAIRO.PDF", "OGGETTI.PDF"});
    run_tool("qpdf", {"--rotate=+90", "ORIZZONTALE.PDF", "RUOTATO.PDF"});
    std::string pages;
    // All three pages go into one print file, converted without a background, to serve as the
    // reference for the page alone.
    for (int n = 1; n <= 3; ++n) pages += invoice_page(n);
    ASSERT_TRUE(pcl_to_pdf(pages, "PAGINE.PDF").ok);
    run_tool("qpdf", {"--check", "PAGINE.PDF"});

    // Every background gets a new pipeline, while the page files and LASER.PDF of the round before
    // are overwritten in the same folder.
    for (const char* background : {"NOSTRO.PDF", "CAIRO.PDF", "OGGETTI.PDF", "RUOTATO.PDF"}) {
        SCOPED_TRACE(background);
        PdfPipeline pipeline;
        pipeline.background_file = background;
        const Outcome done = print_pages(pipeline, 3);
        ASSERT_TRUE(done.ok) << done.message;
        run_tool("qpdf", {"--check", "LAS2.PDF"});
        run_tool("qpdf", {"--check", "LASER.PDF"});
        ASSERT_EQ(page_count("LASER.PDF"), 3);
        const std::string form_alone = rendered(background, 1);
        for (int page = 1; page <= 3; ++page) {
            const std::string page_alone = rendered("PAGINE.PDF", page);
            std::string expected = form_alone;
            // Equal sizes are required before the loop reads both strings by one index. They also
            // show that the turned form has the same upright format as the pages.
            ASSERT_EQ(expected.size(), page_alone.size());
            // The bytes are compared as unsigned because char may be signed: white, 255, would
            // then count as -1 and pass for darker than any grey up to 127.
            for (size_t i = 0; i < expected.size(); ++i) expected[i] = std::min(expected[i], page_alone[i], [](char a, char b) {
                return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
            });
            // The comparison sits inside EXPECT_TRUE so that a failure does not print the raw
            // pixels.
            EXPECT_TRUE(rendered("LASER.PDF", page) == expected) << "pagina " << page;
            // The page file is held to the same picture as its page in the joined document.
            if (page == 2) {
                EXPECT_TRUE(rendered("LAS2.PDF", 1) == expected);
            }
        }
        EXPECT_NE(layout_text("LASER.PDF", 3).find("Totale3"), std::string::npos);

        QPDF joined;
        joined.processFile("LASER.PDF");
        // Pages that share one background object add the same identity, so the set keeps one
        // entry; a copy for each page would make it three.
        std::set<QPDFObjGen> forms;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(joined).getAllPages())
            forms.insert(page.getAttribute("/Resources", false).getKey("/XObject").getKey("/Fondo").getObjGen());
        EXPECT_EQ(forms.size(), 1u);
    }
}

// Flag 1 starts LOLVA1.PDF from the current LASER.PDF, flag 2 appends to it, and flag 0 does
// nothing and still succeeds.
TEST(PdfPipeline, CollectingFileGathersDocuments) {
    ScratchFolder scratch;
    PdfPipeline pipeline;
    ASSERT_TRUE(pcl_to_pdf(laser_setup() + "Primo", "LASER.PDF").ok);
    pipeline.collecting_flag = 1;
    ASSERT_TRUE(pipeline.PTKCOM().ok);
    EXPECT_EQ(page_count("LOLVA1.PDF"), 1);

    // The form feed makes two pages, so the collection grows from 1 to 3 and its last page is the
    // second of this document.
    ASSERT_TRUE(pcl_to_pdf(laser_setup() + "Secondo\fSecondo bis", "LASER.PDF").ok);
    pipeline.collecting_flag = 2;
    const Outcome added = pipeline.PTKCOM();
    ASSERT_TRUE(added.ok) << added.message;
    ASSERT_EQ(page_count("LOLVA1.PDF"), 3);
    EXPECT_NE(layout_text("LOLVA1.PDF", 1).find("Primo"), std::string::npos);
    EXPECT_NE(layout_text("LOLVA1.PDF", 3).find("Secondo bis"), std::string::npos);
    EXPECT_FALSE(fs::exists("LOLVA.PDF"));

    // A new run starts the collecting file again; flag 0 leaves it.
    pipeline.collecting_flag = 1;
    // LASER.PDF still has two pages; a total of 2 instead of 5 shows that the old collection was
    // dropped.
    ASSERT_TRUE(pipeline.PTKCOM().ok);
    EXPECT_EQ(page_count("LOLVA1.PDF"), 2);
    pipeline.collecting_flag = 0;
    // With its source gone, the call can succeed only if flag 0 returns without needing LASER.PDF.
    fs::remove("LASER.PDF");
    EXPECT_TRUE(pipeline.PTKCOM().ok);
    EXPECT_EQ(page_count("LOLVA1.PDF"), 2);
}

TEST(PdfPipeline, JoinByPrefixTakesTheNamedFilesInOrder) {
    ScratchFolder scratch;
    // The second document is written before the first, so order of creation would give the wrong
    // result; the third lacks the prefix and must stay out.
    ASSERT_TRUE(pcl_to_pdf("Due", "DOC2.PDF").ok);
    ASSERT_TRUE(pcl_to_pdf("Uno", "DOC1.PDF").ok);
    ASSERT_TRUE(pcl_to_pdf("Altro", "ALTRO.PDF").ok);
    PdfPipeline pipeline;
    // The blanks around the prefix have to be ignored, since the file names contain none.
    pipeline.page_file_prefix = " DOC ";
    ASSERT_TRUE(pipeline.PTKUN_MU().ok);
    ASSERT_EQ(page_count("LASER.PDF"), 2);
    EXPECT_NE(layout_text("LASER.PDF", 1).find("Uno"), std::string::npos);
}

// A one-page form with the text fields A and B.
void make_form(const fs::path& path) {
    QPDF q;
    q.emptyPDF();
    // The page is made an indirect object so that each field can refer back to it through /P.
    QPDFObjectHandle page = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 300 200] /Resources << >> >>"));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&q, ""));
    QPDFObjectHandle fields = QPDFObjectHandle::newArray();
    int y = 150;
    for (const char* name : {"A", "B"}) {
        // One dictionary serves as both form field and its widget on the page. A occupies heights
        // 150 to 170 and B 110 to 130.
        QPDFObjectHandle field = q.makeIndirectObject(QPDFObjectHandle::parse(
            std::string("<< /Type /Annot /Subtype /Widget /FT /Tx /F 4 /T (") + name + ") /Rect [10 " +
            std::to_string(y) + " 290 " + std::to_string(y + 20) + "] /DA (/Helv 10 Tf 0 g) >>"));
        field.replaceKey("/P", page);
        fields.appendItem(field);
        y -= 40;
    }
    // The same field objects are listed here for display and under /Fields for the form; a viewer
    // needs both.
    page.replaceKey("/Annots", fields);
    QPDFPageDocumentHelper(q).addPage(QPDFPageObjectHelper(page), false);
    // The /DA strings of the fields name the font Helv, which is looked up in these /DR resources.
    QPDFObjectHandle form = QPDFObjectHandle::parse(
        "<< /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv << /Type /Font /Subtype /Type1 "
        "/BaseFont /Helvetica >> >> >> >>");
    form.replaceKey("/Fields", fields);
    q.getRoot().replaceKey("/AcroForm", q.makeIndirectObject(form));
    QPDFWriter writer(q, path.string().c_str());
    writer.write();
}

// Maps each field's full name to its value, which qpdf returns as UTF-8.
std::map<std::string, std::string> form_values(const fs::path& pdf) {
    QPDF q;
    q.processFile(pdf.string().c_str());
    std::map<std::string, std::string> values;
    for (QPDFFormFieldObjectHelper& f : QPDFAcroFormDocumentHelper(q).getFormFields())
        values[f.getFullyQualifiedName()] = f.getValueAsString();
    return values;
}

TEST(FormData, LaserFdfFillsTheForm) {
    ScratchFolder scratch;
    scratch.stand_in("xdg-open");
    make_form("MODULO.PDF");
    PdfPipeline pipeline;
    pipeline.form_file = "MODULO.PDF";
    ASSERT_TRUE(pipeline.FDF_INI().ok);
    // Brackets and backslashes cannot end the string early; the letter is
    // code page 437.
    pipeline.form_field("A", "Caff\x8A (Rossi) srl");
    // Each backslash has to be doubled and the bracket escaped; a lone backslash would change the
    // meaning of the character after it.
    pipeline.form_field("B", "C:\\dati\\ )x");
    const Outcome done = pipeline.FDF_FIN();
    ASSERT_TRUE(done.ok) << done.message;

    const std::string identifier = pdf_identifier("MODULO.PDF");
    EXPECT_NE(identifier, "<" + std::string(32, '0') + "><" + std::string(32, '0') + ">");
    // The file is compared byte for byte, with its CR LF line ends. The letter given as 0x8A
    // appears as 0xE8, its code in PDF's own encoding.
    EXPECT_EQ(read_file("LASER.FDF"),
              "%FDF-1.2%\xE2\xE3\xCF\xD3\r\n1 0 obj\r\n<<\r\n  /FDF\r\n  << /Fields [\r\n"
              "    << /V (Caff\xE8 \\(Rossi\\) srl)/T (A)>>\r\n"
              "    << /V (C:\\\\dati\\\\ \\)x)/T (B)>>\r\n"
              "  ]\r\n  /F (MODULO.PDF)/ID [ " + identifier + " ] >>\r\n>>\r\nendobj\r\n"
              "trailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n");
    const std::map<std::string, std::string> values = form_values("LASER.PDF");
    EXPECT_EQ(values.at("A"), "Caffè (Rossi) srl");
    EXPECT_EQ(values.at("B"), "C:\\dati\\ )x");

    // The filled form goes to the viewer, which runs beside the program.
    EXPECT_EQ(wait_for_args("xdg-open.args"), "LASER.PDF\n");
}

TEST(FormData, FieldTheFormLacksIsReported) {
    ScratchFolder scratch;
    make_form("MODULO.PDF");
    // An old result is planted, because a form filled only in part must leave no LASER.PDF at all.
    write_file("LASER.PDF", "vecchio");
    PdfPipeline pipeline;
    pipeline.form_file = "MODULO.PDF";
    ASSERT_TRUE(pipeline.FDF_INI().ok);
    pipeline.form_field("Z", "valore");
    const Outcome done = pipeline.FDF_FIN();
    EXPECT_FALSE(done.ok);
    EXPECT_NE(done.message.find("campi assenti nel modulo: Z"), std::string::npos) << done.message;
    EXPECT_FALSE(fs::exists("LASER.PDF"));

    pipeline.form_file = "MANCA.PDF";
    // FDF_INI succeeds even though the form does not exist. The error comes from FDF_FIN, and
    // LASER.FDF is still there afterwards.
    ASSERT_TRUE(pipeline.FDF_INI().ok);
    EXPECT_FALSE(pipeline.FDF_FIN().ok);
    EXPECT_TRUE(fs::exists("LASER.FDF"));
    EXPECT_FALSE(fs::exists("LASER.PDF"));
}

}  // namespace
}  // namespace qira::framework
