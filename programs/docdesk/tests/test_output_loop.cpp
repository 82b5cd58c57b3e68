// The output of the print dialog with a stand-in for the page layouts and
// the e-invoice writer: one pass per answer with the title and the work
// files of the terminal, what each answer does with the pages, the e-invoice
// question, the transport questions of a delivery note and its voucher copy.
#include <gtest/gtest.h>
#define POINTERHOLDER_TRANSITION 4  // libqpdf's pointers as std::shared_ptr
#include <qpdf/QPDF.hh>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "documents/output/finishing.h"
#include "framework/pcl.h"
#include "platform/paths/paths.h"
#include "programs/docdesk/tests/docdesk_fixture.h"
#include "programs/docdesk/tests/scripted_desk.h"

namespace qira::documents {
namespace {

using namespace desk_testing;

// A layout as the real ones behave: the transport questions once per answer
// for a delivery note or model 5, one page with the title, LASER.PDF and the
// answer's step. Records what each pass was given.
struct FakeOutput {
    // One entry for each layout call that got past the transport questions, at the same index as
    // its entry in transports.
    std::vector<output::PrintSettings> passes;
    std::vector<output::TransportAnswers> transports;
    // Filled side by side with einvoice_answers, one entry in each for every call of the e-invoice
    // routine.
    std::vector<einvoice::Source> einvoices;
    std::vector<einvoice::Answer> einvoice_answers;
    // Empty lets the layout succeed. Any other text makes the pass fail with that text as its
    // message.
    std::string failure;
    // Both routines capture this, so the FakeOutput must outlive the run that holds them; the
    // tests declare it first for that reason.
    OutputRoutines routines() {
        OutputRoutines r;
        r.layout = [this](const output::LoadedDocument& doc, output::PrintSettings& print,
                          output::OutputTarget& target) {
            output::LayoutResult result;
            const std::string type = archives::trim(doc.tipfat.doc_type);
            // The flag sits in the caller's settings, which arrive by reference, so a second pass
            // with the same settings reuses the answers already in print.transport instead of
            // asking again. The voucher copy of a delivery note depends on this.
            if ((type == "DD" || print.document_model == 5) && !print.transport_asked) {
                print.transport_asked = true;
                // Leaving the questions cancels the pass before anything is recorded, so a print
                // abandoned with ESC does not count in passes.
                if (!target.transport_questions(print.transport)) {
                    result.cancelled = true;
                    return result;
                }
            }
            // Recorded ahead of the failure check, so a pass that is made to fail still counts.
            passes.push_back(print);
            transports.push_back(print.transport);
            if (!failure.empty()) {
                result.outcome = {false, failure};
                return result;
            }
            output::PclPage page;
            page.at(5, 10, print.title);
            // The page has to be ended through the pipeline before finish_output runs, and a page
            // that did not end well is never finished.
            result.outcome = output::end_page(page, target.pipeline);
            if (result.outcome.ok) output::finish_output(doc, print, target, result);
            return result;
        };
        // Reports success under a fixed file name but writes no file, so a test that needs an
        // e-invoice on disk has to put it there itself.
        r.einvoice = [this](archives::Archive&, const einvoice::Source& source, einvoice::Answer answer) {
            einvoices.push_back(source);
            einvoice_answers.push_back(answer);
            return einvoice::Outcome{true, {}, "IT_00001.xml", {}};
        };
        return r;
    }
};

struct OutputFolder : DocdeskFolder {
    // Starts with document 1 only. With einvoice false the company record says N and no XML
    // question takes a key from the script; copies goes into the print settings as text. Tests
    // that add records afterwards close the archives again before the run.
    explicit OutputFolder(const std::string& name, bool einvoice = true, const std::string& copies = "1")
        : DocdeskFolder(name) {
        company_with_documents(*this, 1);
        archives::Dikta company;
        company.company_name = "Oleificio Demo";
        company.create_xml = einvoice ? "S" : "N";
        put(60, 1, company, archives::W_60);
        archives::Parfat p;
        p.print_paper = "B";
        p.print_model = "1";
        p.print_graphics = "N";
        p.print_copies = copies;
        p.bank_choice = "1";
        put(archives::Parfat_slot, 1, p, archives::W_31);
        close();
        framework::pcl_to_pdf("\x1b&a1R\x1b&a1Cmodulo", paths::resolve("FATTURA.PDF"));  // the background
    }
};

// The setup lambda captures constructor parameters by reference, so it can only be called while
// HeaderRun is being constructed. It installs the fake routines and sets saved_now before the
// scripted keys are played.
struct OutputRun : HeaderRun {
    OutputRun(FakeOutput& fake, std::vector<Event> events, bool saved_now = false)
        : HeaderRun(std::move(events), [&](QuietDesk& desk) {
              desk.output_routines = fake.routines();
              desk.state().print.saved_now = saved_now;
          }) {}
};

// Picks document 1, the one OutputFolder writes, and opens its print dialog with F2. Tests that
// add a document 2 type that number instead.
std::vector<Event> to_the_dialog() { return typed("1") + keys({Key::F2}); }

// A viewer on PATH that writes down what it was asked to open.
struct FakeViewer {
    std::string log;
    // Read by the member initialiser, before the constructor body changes PATH, so the destructor
    // can put the former value back for the tests that follow.
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit FakeViewer(const fs::path& folder) {
        const fs::path bin = folder / "bin";
        fs::create_directories(bin);
        log = (folder / "opened.log").string();
        // Both commands append their arguments to the same log, and their folder goes in front of
        // the old PATH so that they are found before any installed ones.
        for (const char* program : {"xdg-open", "lp"}) {  // the viewer, and the printer as well
            // The temporary stream closes at the end of this statement, so the script is complete
            // on disk before it is made executable.
            std::ofstream(bin / program) << "#!/bin/sh\necho \"$@\" >> " << log << "\n";
            ::chmod((bin / program).c_str(), 0755);
        }
        ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
    }
    ~FakeViewer() { ::setenv("PATH", old_path.c_str(), 1); }
    // The viewer runs beside the program: its line may come a little later,
    // and the file exists before the line is in it.
    std::string opened() const {
        // Tries up to 100 times with 20 ms between, about two seconds in all, and returns an empty
        // text if nothing was written by then.
        std::string text;
        for (int i = 0; i < 100 && (text = testsupport::read_file(log)).empty(); ++i) ::usleep(20000);
        return text;
    }
};

// QPDF throws on a file that is missing or unreadable, so the test then fails with an exception
// rather than a count of 0.
int pages_of(const fs::path& pdf) {
    QPDF q;
    q.processFile(pdf.c_str());
    return static_cast<int>(q.getAllPages().size());
}

TEST(OutputLoop, AnswerXMakesTheTerminalsPagesAndAsksForTheEinvoice) {
    // Enter takes the proposed letter, so the first two cases send the same key and differ only in
    // saved_now: 0 e-invoices without it, 1 with it.
    struct Case {
        const char* what;
        bool saved_now;
        std::vector<Event> answer;  // at "Creo il file XML [S/N]: "
        size_t einvoices;
    } cases[] = {
        {"not saved now: N proposed", false, enters(1), 0},
        {"saved now: S proposed", true, enters(1), 1},
        {"S typed", false, typed("S"), 1},
        {"a wrong letter beeps", false, typed("Q") + typed("N"), 0},
    };
    for (const Case& c : cases) {
        OutputFolder folder("output-x");
        FakeOutput fake;
        OutputRun run(fake, to_the_dialog() + typed("X") + c.answer + keys({Key::Esc}), c.saved_now);
        // An assertion that stops the test, since the next lines index the first pass; the same
        // holds for the e-invoice count further down.
        ASSERT_EQ(fake.passes.size(), 1u) << c.what;
        EXPECT_EQ(fake.passes[0].answer, "X");
        EXPECT_EQ(fake.passes[0].title, " FATTURA             ");
        EXPECT_EQ(fake.passes[0].addressee.name, archives::fit("Rossi Mario", 40));
        EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Creo il file XML [S/N]: ", 27)) << c.what;
        ASSERT_EQ(fake.einvoices.size(), c.einvoices) << c.what;
        if (c.einvoices) {  // the pages of this pass attached, the dialog's codes given
            EXPECT_EQ(fake.einvoices[0].pdf, testsupport::read_file("LASER7.PDF"));
            EXPECT_EQ(fake.einvoices[0].record, 1);
            EXPECT_EQ(fake.einvoice_answers[0], einvoice::Answer::send);
        }
        EXPECT_TRUE(fs::exists("LASER7.PDF"));
    }
}

// A first run only collects the e-invoice source, from which the test works out the name and
// content of the file that would have been sent. It then writes that file and prints twice more.
TEST(OutputLoop, AnInvoiceWithItsFileAlreadySentIsWrittenAgainOnlyWhenAsked) {
    OutputFolder folder("output-resend");
    std::string sent_text;
    fs::path sent;
    {
        FakeOutput first;
        OutputRun run(first, to_the_dialog() + typed("X") + typed("S") + keys({Key::Esc}));
        ASSERT_EQ(first.einvoices.size(), 1u);
        // Refers into first, which ends with this block; the path and the text are therefore built
        // here into variables declared outside it.
        const einvoice::Source& s = first.einvoices[0];
        sent = einvoice::einvoice_folder(s.company) / ("IT" + archives::trim(s.company.company_vat_number) + "_00001.xml");
        sent_text = "<ProgressivoInvio>" + einvoice::transmission_progressive(s) + "</ProgressivoInvio>\r\n<Data>2025-03-15</Data>";
    }
    // The fake writer creates nothing, so the folder of the e-invoices may not exist yet.
    fs::create_directories(sent.parent_path());
    testsupport::write_file(sent, sent_text);
    const std::string question = "File " + sent.filename().string() + " gia' scritto: ne scrivo un altro [S/N]: ";
    // The first S asks for the XML file and the second letter answers the new question: N leaves 0
    // e-invoices, S gives 1. Each turn has its own fake, so the counts start from zero while the
    // file stays in place.
    for (const auto& [typed_answer, written] : {std::pair{"N", 0u}, std::pair{"S", 1u}}) {
        FakeOutput again;
        OutputRun run(again, to_the_dialog() + typed("X") + typed("S") + typed(typed_answer) + keys({Key::Esc}));
        EXPECT_TRUE(testsupport::ever_shown(*run.backend, question, 27)) << typed_answer;
        EXPECT_EQ(again.einvoices.size(), written) << typed_answer;
    }
}

TEST(OutputLoop, EinvoiceOnlyWhenTheCompanyWritesThemAndNeverAskedForV) {
    {
        OutputFolder folder("output-v");
        FakeOutput fake;
        ::setenv("VISUAL", "true", 1);  // the editor that shows ULTIMO.XML
        OutputRun run(fake, to_the_dialog() + typed("V") + keys({Key::Esc}));
        ::unsetenv("VISUAL");
        ASSERT_EQ(fake.einvoices.size(), 1u);
        EXPECT_EQ(fake.einvoice_answers[0], einvoice::Answer::view);
        EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Creo il file XML"));
    }
    {
        // With N in the company record the pages are still made, but neither the question nor the
        // heading of the XML step appears.
        OutputFolder folder("output-no-xml", false);
        FakeOutput fake;
        OutputRun run(fake, to_the_dialog() + typed("X") + keys({Key::Esc}));
        EXPECT_EQ(fake.passes.size(), 1u);
        EXPECT_EQ(fake.einvoices.size(), 0u);
        EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Creo il file XML"));
        EXPECT_FALSE(testsupport::ever_shown(*run.backend, " CREAZIONE FILE XML "));
    }
}

// The company here does write e-invoices, so the count of 0 shows that a failed pass stops before
// that step as well as before the named copy.
TEST(OutputLoop, PagesThatFailAreSaidAndGoNowhere) {
    OutputFolder folder("output-fail");
    FakeOutput fake;
    fake.failure = "Conversione non riuscita";
    OutputRun run(fake, to_the_dialog() + typed("P") + enters(1) + keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Conversione non riuscita", 41));
    EXPECT_EQ(fake.einvoices.size(), 0u);
    EXPECT_FALSE(fs::exists("ROSSI_FT_101_2025.PDF"));
}

TEST(OutputLoop, PdfCopyIsTheWholePagesUnderASafeName) {
    OutputFolder folder("output-copy");
    // The second name goes into the file name of the copy. Its two dots, the slash and the space
    // each become an underscore, so "../X y" gives "___X_y".
    folder.write_party(1, 1, "Rossi Mario", "../X y");
    folder.close();
    FakeViewer viewer(folder.root());
    FakeOutput fake;
    OutputRun run(fake, to_the_dialog() + typed("P") + enters(1) + keys({Key::Esc}));
    ASSERT_TRUE(fs::exists("___X_y_FT_101_2025.PDF"));
    EXPECT_EQ(testsupport::read_file("___X_y_FT_101_2025.PDF"), testsupport::read_file("LASER7.PDF"));
    EXPECT_NE(viewer.opened().find("___X_y_FT_101_2025.PDF"), std::string::npos);
    // Where the copy would have landed, one folder above the work folder, had the dots and slash
    // been kept in the name.
    EXPECT_FALSE(fs::exists(folder.work().parent_path() / "X y_FT_101_2025.PDF"));
}

TEST(OutputLoop, PrintAnswerShowsAsManyCopiesAsTheSettingsAsk) {
    OutputFolder folder("output-copies", false, "3");
    FakeViewer viewer(folder.root());
    FakeOutput fake;
    // Three copies are asked for, so COPIE7.PDF repeats the single page of LASER7.PDF three times,
    // and that is the file opened.
    OutputRun run(fake, to_the_dialog() + typed("S") + keys({Key::Esc}));
    EXPECT_EQ(pages_of("COPIE7.PDF"), 3);
    EXPECT_EQ(pages_of("LASER7.PDF"), 1);
    EXPECT_NE(viewer.opened().find("COPIE7.PDF"), std::string::npos);
}

TEST(OutputLoop, WithAPrinterPortThePrintAnswerGoesToItsQueue) {
    OutputFolder folder("output-port", false, "2");
    archives::Param settings = raw_settings();
    settings.par_laser_port = "3";
    folder.put(archives::Param_slot, 1, settings, archives::W_7);
    folder.close();
    // A stand-in lp that writes down how it was called.
    FakeViewer viewer(folder.root());
    const fs::path lp = folder.root() / "bin" / "lp";
    // Replaces the lp written by FakeViewer with one that has its own log, leaving viewer.log to
    // show only what xdg-open was asked to open.
    std::ofstream(lp) << "#!/bin/sh\necho \"$@\" >> " << (folder.root() / "lp.log").string() << "\n";
    ::chmod(lp.c_str(), 0755);
    FakeOutput fake;
    OutputRun run(fake, to_the_dialog() + typed("S") + keys({Key::Esc}));
    std::string printed;
    for (int i = 0; i < 100 && (printed = testsupport::read_file(folder.root() / "lp.log")).empty(); ++i) ::usleep(20000);
    // Port 3 becomes the queue LPT3, and the 2 copies are passed to lp as an option, with the
    // one-page LASER7.PDF as the file.
    EXPECT_NE(printed.find("-d LPT3 -n 2 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("LASER7.PDF"), std::string::npos) << printed;
    EXPECT_EQ(testsupport::read_file(viewer.log), "");  // nothing shown instead
}

TEST(OutputLoop, QuoteAsksWhetherItCarriesOurHeading) {
    OutputFolder folder("output-quote");
    folder.write_document(2, "PX", 9, "150325", 1, mixed_lines());
    folder.write_counters(counters(2));
    folder.close();
    FakeOutput fake;
    // Q is refused with the single beep counted below, then N is taken and reaches the layout as
    // sender_heading.
    OutputRun run(fake, typed("2") + keys({Key::F2}) + typed("X") + typed("Q") + typed("N") + keys({Key::Esc}));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, " STAMPO INTESTAZIONE MITTENTE [S/N]: ", 40));
    EXPECT_EQ(run.beeps(), 1u);
    ASSERT_EQ(fake.passes.size(), 1u);
    EXPECT_EQ(fake.passes[0].sender_heading, "N");
    EXPECT_EQ(fake.passes[0].title, " PREVENTIVO          ");
}

TEST(OutputLoop, UnloadingDocumentPrintsItsVouchersAndEndsTheProgram) {
    OutputFolder folder("output-sc");
    folder.write_document(2, "SC", 5, "150325", 1, mixed_lines());
    folder.write_counters(counters(2));
    folder.close();
    FakeViewer viewer(folder.root());
    FakeOutput fake;
    OutputRun run(fake, typed("2") + keys({Key::F2}) + typed("1") + enters(1));
    EXPECT_TRUE(fs::exists("LASER7.PDF"));
    EXPECT_NE(viewer.opened().find("LASER7.PDF"), std::string::npos);
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "[S/N/P/E/A/X/V/M/F]: "));
    // The vouchers do not go through the layout routine, so the fake sees no pass although
    // LASER7.PDF is written and opened.
    EXPECT_TRUE(fake.passes.empty());
    EXPECT_EQ(run.state().current_doc, 2);  // the keys after the vouchers found no program to take them
}

// A delivery note with packages on its lines and two carriers.
struct DeliveryFolder : OutputFolder {
    // Adds document 2 beside the invoice of OutputFolder. The packages of its lines add up to 2 +
    // 4 = 6, the figure proposed at the packages question, and the carrier count of 2 is what
    // makes carrier 5 out of range.
    explicit DeliveryFolder(const std::string& name) : OutputFolder(name) {
        write_document(2, "DD", 17, "150325", 1, mixed_lines());
        for (int k = 1; k <= 2; ++k) {
            archives::Fatdor d;
            d.line_packages = std::to_string(k * 2);  // 2 and 4
            put(19, archives::document_line_record(2, k), d, archives::W_19);
        }
        for (int k = 1; k <= 2; ++k) {
            archives::Vettor v;
            v.carrier_name = "Trasporti " + std::to_string(k);
            v.carrier_address = "Via " + std::to_string(k);
            v.carrier_town = "Citta " + std::to_string(k);
            put(archives::Vettor_slot, k, v, archives::W_23);
        }
        archives::Param p = raw_settings();
        p.par_carrier_count = "2";
        write_settings(p);
        write_counters(counters(2));
        close();
    }
    // Gives the raw bytes of the stored transport record, so that a test can compare the whole
    // record before and after a run or look at fixed positions. It closes the archives again when
    // done.
    std::string transport() {
        archive().O(archives::Parfatac_slot);
        archive().get(archives::Parfatac_slot, 1);
        std::string bytes = archive().buffer(archives::Parfatac_slot).bytes();
        close();
        return bytes;
    }
};

std::vector<Event> to_the_delivery_note() { return typed("2") + keys({Key::F2}); }

TEST(OutputLoop, DeliveryNoteAsksCarrierPackagesAndTheVoucherCopy) {
    DeliveryFolder folder("output-ddt");
    FakeOutput fake;
    // Carrier 5 of 2 refused, carrier 2; packages as the lines give them;
    // 3 pallets; prices N; voucher S. Then the voucher copy at once, and a
    // second print left with ESC at the carrier.
    OutputRun run(fake, to_the_delivery_note() + typed("X") + typed("5") + typed("2") + enters(1) + typed("3") +
                            enters(1) + typed("S") + enters(1) + typed("X") + keys({Key::Esc, Key::Esc}));
    EXPECT_EQ(run.beeps(), 1u);
    // The print and its voucher copy. The last print, left at the carrier, is cancelled before the
    // fake records it.
    ASSERT_EQ(fake.passes.size(), 2u);
    EXPECT_EQ(fake.passes[0].title, " D D T               ");
    EXPECT_EQ(fake.transports[0].packages, "6");
    EXPECT_EQ(fake.transports[0].pallets, "3");
    EXPECT_EQ(fake.transports[0].price_answer, "N");
    EXPECT_EQ(fake.transports[0].data.carrier_line1, archives::fit("Trasporti 2", 30));
    EXPECT_EQ(fake.passes[1].title, " B U O N O");
    EXPECT_EQ(fake.passes[1].voucher_flag, 'X');
    // The copy carries the same carrier although no key was given for it a second time.
    EXPECT_EQ(fake.transports[1].data.carrier_line1, archives::fit("Trasporti 2", 30));
    EXPECT_TRUE(testsupport::ever_shown(*run.backend, "Vuoi Stampare il Buono [S/N]: ", 22));
    const std::string parfatac = folder.transport();
    // The chosen carrier is also stored in the transport record, in a 30-character field starting
    // at byte 221.
    EXPECT_EQ(parfatac.substr(221, 30), archives::fit("Trasporti 2", 30));
    EXPECT_EQ(parfatac.substr(60, 30), archives::fit("Vettore", 30));
    EXPECT_EQ(run.state().print.voucher, "N");
}

TEST(OutputLoop, CarrierZeroPrintsNoCarrierAndKeepsTheStoredOne) {
    DeliveryFolder folder("output-ddt-zero");
    archives::Parfatac t;
    t.carrier_line1 = "Stored Carrier";
    folder.put(archives::Parfatac_slot, 1, t, archives::W_32);
    folder.close();
    // Taken after the stored carrier is in place, so the comparison at the end covers both the
    // print with carrier 0 and the one abandoned at the pallets.
    const std::string before = folder.transport();
    FakeOutput fake;
    // Carrier 0, packages overwritten with 9, pallets, prices S, voucher N;
    // then a print left with ESC at the pallets.
    OutputRun run(fake, to_the_delivery_note() + typed("X") + typed("0") + typed("9") + enters(1) + typed("S") +
                            typed("N") + typed("X") + enters(2) + keys({Key::Esc, Key::Esc}));
    ASSERT_EQ(fake.passes.size(), 1u);
    EXPECT_EQ(fake.transports[0].packages, "9");
    EXPECT_EQ(fake.transports[0].price_answer, "S");
    EXPECT_EQ(archives::trim(fake.transports[0].data.carrier_line1), "");
    EXPECT_EQ(folder.transport(), before);
    EXPECT_FALSE(testsupport::ever_shown(*run.backend, "Vuoi Stampare il Buono"));
}

}  // namespace
}  // namespace qira::documents
