#include "documents/einvoice/schema_validator.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "archives/record.h"
#include "documents/einvoice/schema_files.h"

namespace qira::documents::einvoice {

namespace {

// While the schema is read, the one outside file it names is served from
// the program; any other address is refused, so nothing is fetched.
xmlParserInputPtr offline_loader(const char* url, const char*, xmlParserCtxtPtr ctxt) {
    if (url && std::string_view(url) == kSignatureSchemaUrl)
        return xmlNewStringInputStream(ctxt, reinterpret_cast<const xmlChar*>(kSignatureSchema.data()));
    return nullptr;
}

struct Schema {
    xmlSchemaPtr schema = nullptr;
    Schema() {
        const xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(offline_loader);
        xmlSchemaParserCtxtPtr parser =
            xmlSchemaNewMemParserCtxt(kFatturaSchema.data(), static_cast<int>(kFatturaSchema.size()));
        schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        xmlSetExternalEntityLoader(previous);
        if (!schema) throw std::runtime_error("Schema della fattura elettronica non leggibile");
    }
    ~Schema() { xmlSchemaFree(schema); }
};

const Schema& schema() {
    static const Schema loaded;
    return loaded;
}

void first_fault(void* data, xmlErrorPtr error) {
    auto* v = static_cast<Validation*>(data);
    if (!v->reason.empty() || !error) return;
    v->line = error->line;
    if (error->node) v->element = reinterpret_cast<const char*>(static_cast<xmlNodePtr>(error->node)->name);
    std::string message = error->message ? archives::trim(error->message) : "errore";
    const std::string prefix = "Element '";
    if (message.starts_with(prefix)) {
        const size_t end = message.find("': ");
        if (end != std::string::npos) {
            if (v->element.empty()) v->element = message.substr(prefix.size(), end - prefix.size());
            message.erase(0, end + 3);
        }
    }
    v->reason = message;
}

}  // namespace

Validation validate_einvoice(std::string_view xml) {
    static std::mutex guard;  // libxml2's loader and the schema are shared
    const std::lock_guard lock(guard);
    Validation v;
    const Schema& s = schema();
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    xmlDocPtr doc = xmlCtxtReadMemory(parser.get(), xml.data(), static_cast<int>(xml.size()), "fattura.xml",
                                      nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(parser.get());
        v.line = e ? e->line : 0;
        v.reason = e && e->message ? archives::trim(e->message) : "testo XML non leggibile";
        return v;
    }
    xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(s.schema);
    xmlSchemaSetValidStructuredErrors(ctxt, first_fault, &v);
    const int result = xmlSchemaValidateDoc(ctxt, doc);
    xmlSchemaFreeValidCtxt(ctxt);
    xmlFreeDoc(doc);
    v.ok = result == 0;
    if (!v.ok && v.reason.empty()) v.reason = "non conforme allo schema";
    return v;
}

std::string validation_message(const Validation& v) {
    return "Fattura elettronica non valida: " + (v.element.empty() ? std::string("XML") : v.element) + ": " +
           v.reason;
}

}  // namespace qira::documents::einvoice
