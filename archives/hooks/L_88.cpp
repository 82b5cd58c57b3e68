// Mail and FTP settings are used as typed values: each field is trimmed, a
// field never written (NUL or control characters in front) reads empty, and
// the SMTP port defaults to 25.
#include "archives/layouts.h"

#include "archives/numtext.h"

namespace qira::archives {

void hook_L_88(Invisi& fields, const LayoutContext&) {
    for (std::string* field :
         {&fields.mail_from, &fields.smtp_server, &fields.mail_to, &fields.mail_subject, &fields.mail_body,
          &fields.smtp_user, &fields.smtp_password, &fields.smtp_ssl, &fields.smtp_port, &fields.ftp_user,
          &fields.ftp_password, &fields.ftp_folder1, &fields.ftp_folder2, &fields.ftp_folder3, &fields.ftp_host}) {
        *field = trim(*field);
        if (!field->empty() && static_cast<unsigned char>(field->front()) < 33) field->clear();
    }
    if (read_single(fields.smtp_port) == 0) fields.smtp_port = "25";
}

}  // namespace qira::archives
