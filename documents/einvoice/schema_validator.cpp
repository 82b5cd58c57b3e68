/*
 * Validates the text of an e-invoice against a schema held in the program and, if it conforms,
 * returns its elements as a plain tree. The XML library is loaded and the schema parsed on first
 * use, and both are then kept for later calls. Each validation parses the text, runs the schema
 * check with a callback that records the first fault, and copies the tree before the document is
 * freed. A lock around the whole pass protects the shared loader and schema.
 */
#include "documents/einvoice/schema_validator.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "archives/record.h"
#include "documents/einvoice/schema_files.h"

namespace qira::documents::einvoice {

namespace {

// libxml2, loaded at the first validation: linked into the program it
// brings ICU and LZMA, loaded and relocated at every start of every program
// that can write an e-invoice, for a library used only when one is written.
struct Xml {
    // decltype takes just the type from the header, so naming the routine here does not make the
    // program link against the library.
    decltype(&xmlNewStringInputStream) NewStringInputStream = nullptr;
    decltype(&xmlGetExternalEntityLoader) GetExternalEntityLoader = nullptr;
    decltype(&xmlSetExternalEntityLoader) SetExternalEntityLoader = nullptr;
    decltype(&xmlSchemaNewMemParserCtxt) SchemaNewMemParserCtxt = nullptr;
    decltype(&xmlSchemaParse) SchemaParse = nullptr;
    decltype(&xmlSchemaFreeParserCtxt) SchemaFreeParserCtxt = nullptr;
    decltype(&xmlSchemaFree) SchemaFree = nullptr;
    decltype(&xmlNewParserCtxt) NewParserCtxt = nullptr;
    decltype(&xmlFreeParserCtxt) FreeParserCtxt = nullptr;
    decltype(&xmlCtxtReadMemory) CtxtReadMemory = nullptr;
    decltype(&xmlCtxtGetLastError) CtxtGetLastError = nullptr;
    decltype(&xmlSchemaNewValidCtxt) SchemaNewValidCtxt = nullptr;
    decltype(&xmlSchemaSetValidStructuredErrors) SchemaSetValidStructuredErrors = nullptr;
    decltype(&xmlSchemaValidateDoc) SchemaValidateDoc = nullptr;
    decltype(&xmlSchemaFreeValidCtxt) SchemaFreeValidCtxt = nullptr;
    decltype(&xmlFreeDoc) FreeDoc = nullptr;
};

// The library by its soname from the system's library path, every routine
// found; otherwise the validation cannot run and says so.
const Xml& xml_library() {
    // Set up once, on first use. If this throws, the static stays uninitialised and the next call
    // tries again. The handle is never closed, so the routine pointers stay valid.
    static const Xml xml = [] {
        Xml x;
        void* library = ::dlopen("libxml2.so.2", RTLD_NOW | RTLD_LOCAL);
        bool all = library != nullptr;
        auto find = [&](auto& routine, const char* name) {
            // After the first miss the remaining lookups do nothing, so one test at the end covers
            // the library and all its routines.
            if (!all) return;
            routine = reinterpret_cast<std::remove_reference_t<decltype(routine)>>(::dlsym(library, name));
            all = routine != nullptr;
        };
        find(x.NewStringInputStream, "xmlNewStringInputStream");
        find(x.GetExternalEntityLoader, "xmlGetExternalEntityLoader");
        find(x.SetExternalEntityLoader, "xmlSetExternalEntityLoader");
        find(x.SchemaNewMemParserCtxt, "xmlSchemaNewMemParserCtxt");
        find(x.SchemaParse, "xmlSchemaParse");
        find(x.SchemaFreeParserCtxt, "xmlSchemaFreeParserCtxt");
        find(x.SchemaFree, "xmlSchemaFree");
        find(x.NewParserCtxt, "xmlNewParserCtxt");
        find(x.FreeParserCtxt, "xmlFreeParserCtxt");
        find(x.CtxtReadMemory, "xmlCtxtReadMemory");
        find(x.CtxtGetLastError, "xmlCtxtGetLastError");
        find(x.SchemaNewValidCtxt, "xmlSchemaNewValidCtxt");
        find(x.SchemaSetValidStructuredErrors, "xmlSchemaSetValidStructuredErrors");
        find(x.SchemaValidateDoc, "xmlSchemaValidateDoc");
        find(x.SchemaFreeValidCtxt, "xmlSchemaFreeValidCtxt");
        find(x.FreeDoc, "xmlFreeDoc");
        if (!all) throw std::runtime_error("libxml2 non disponibile: la fattura elettronica non si puo' validare");
        return x;
    }();
    return xml;
}

// While the schema is read, the one outside file it names is served from
// the program; any other address is refused, so nothing is fetched.
xmlParserInputPtr offline_loader(const char* url, const char*, xmlParserCtxtPtr ctxt) {
    // The address must match exactly. The routine is given no length, so the schema text has to
    // end in a zero byte.
    if (url && std::string_view(url) == kSignatureSchemaUrl)
        return xml_library().NewStringInputStream(ctxt, reinterpret_cast<const xmlChar*>(kSignatureSchema.data()));
    return nullptr;
}

// Owns the parsed schema. The entity loader is global to the library, so it is swapped just for
// the parse.
struct Schema {
    xmlSchemaPtr schema = nullptr;
    Schema() {
        const xmlExternalEntityLoader previous = xml_library().GetExternalEntityLoader();
        xml_library().SetExternalEntityLoader(offline_loader);
        xmlSchemaParserCtxtPtr parser =
            xml_library().SchemaNewMemParserCtxt(kFatturaSchema.data(), static_cast<int>(kFatturaSchema.size()));
        schema = xml_library().SchemaParse(parser);
        xml_library().SchemaFreeParserCtxt(parser);
        // Put back before the result is tested, so a schema that fails to parse does not leave the
        // offline loader in place.
        xml_library().SetExternalEntityLoader(previous);
        if (!schema) throw std::runtime_error("Schema della fattura elettronica non leggibile");
    }
    ~Schema() { xml_library().SchemaFree(schema); }
};

const Schema& schema() {
    // Parsed once and used by every later validation; a failed attempt is repeated at the next
    // call.
    static const Schema loaded;
    return loaded;
}

// Called by libxml2 for each fault, with the Validation as its data. A reason already filled in
// means a fault is recorded, so later ones are dropped.
void first_fault(void* data, xmlErrorPtr error) {
    auto* v = static_cast<Validation*>(data);
    if (!v->reason.empty() || !error) return;
    v->line = error->line;
    if (error->node) v->element = reinterpret_cast<const char*>(static_cast<xmlNodePtr>(error->node)->name);
    std::string message = error->message ? archives::trim(error->message) : "errore";
    const std::string prefix = "Element '";
    if (message.starts_with(prefix)) {
        // Splits the library's wording: "Element 'Data': This element is not expected." leaves the
        // text after the colon as the reason. "Data" is used as the element if the node gave no
        // name. The 3 steps over the quote, the colon and the space.
        const size_t end = message.find("': ");
        if (end != std::string::npos) {
            if (v->element.empty()) v->element = message.substr(prefix.size(), end - prefix.size());
            message.erase(0, end + 3);
        }
    }
    v->reason = message;
}

std::string trimmed(const xmlChar* text) { return text ? archives::trim(reinterpret_cast<const char*>(text)) : ""; }

// The element and what it holds, read straight from libxml2's nodes.
XmlElement element_of(const xmlNode* node) {
    XmlElement e;
    e.name = reinterpret_cast<const char*>(node->name);
    for (const xmlAttr* a = node->properties; a; a = a->next)
        e.attributes.emplace_back(reinterpret_cast<const char*>(a->name),
                                  a->children ? trimmed(a->children->content) : "");
    std::string text;
    for (const xmlNode* c = node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) e.children.push_back(element_of(c));
        else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            text += reinterpret_cast<const char*>(c->content);
    }
    e.text = archives::trim(text);
    return e;
}

const xmlNode* root_of(const xmlDoc* doc) {
    // Comments and processing instructions may stand before the root, so the first child is not
    // necessarily the element.
    for (const xmlNode* n = doc->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

}  // namespace

Validation validate_einvoice(std::string_view xml) {
    static std::mutex guard;  // libxml2's loader and the schema are shared
    // Taken before schema(), because the first call swaps the library's global loader.
    const std::lock_guard lock(guard);
    Validation v;
    const Schema& s = schema();
    const Xml& lib = xml_library();
    // Freed on every return, including the early one for unreadable text.
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> parser(lib.NewParserCtxt(), lib.FreeParserCtxt);
    // Network access is off, and the library's own error printing is silenced: faults are read
    // from the parser context instead.
    xmlDocPtr doc = lib.CtxtReadMemory(parser.get(), xml.data(), static_cast<int>(xml.size()), "fattura.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        // The error belongs to the parser, so its message is copied into the result while the
        // parser still exists.
        const xmlError* e = lib.CtxtGetLastError(parser.get());
        v.line = e ? e->line : 0;
        v.reason = e && e->message ? archives::trim(e->message) : "testo XML non leggibile";
        return v;
    }
    xmlSchemaValidCtxtPtr ctxt = lib.SchemaNewValidCtxt(s.schema);
    lib.SchemaSetValidStructuredErrors(ctxt, first_fault, &v);
    const int result = lib.SchemaValidateDoc(ctxt, doc);
    lib.SchemaFreeValidCtxt(ctxt);
    // Zero means valid; a positive result is a fault in the document, a negative one an internal
    // error, and both count as not valid.
    v.ok = result == 0;
    // element_of() copies names and text, so the tree outlives the document. It must run before
    // the document is freed.
    if (v.ok)
        if (const xmlNode* root = root_of(doc)) v.root = element_of(root);
    lib.FreeDoc(doc);
    // Covers a failure for which the callback left no reason, so the message is never without one.
    if (!v.ok && v.reason.empty()) v.reason = "non conforme allo schema";
    return v;
}

std::string validation_message(const Validation& v) {
    // Faults in parsing the text name no element, so "XML" stands in its place.
    return "Fattura elettronica non valida: " + (v.element.empty() ? std::string("XML") : v.element) + ": " +
           v.reason;
}

}  // namespace qira::documents::einvoice
