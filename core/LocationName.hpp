// A network location as the list and the messages name it: the place the user saw in the file
// manager, not the FUSE path it is read through.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// The location's URI (smb://anna:geheim@fs01/Projekte%202026/Akte/) as scheme, host and path,
// percent-decoded (smb://fs01/Projekte 2026/Akte), without a trailing "/". The login before
// the host is never written, a password no more than a bare user name: the list goes into
// mails and documents, where it names the place for everyone who opens it. The bytes are the
// decoded ones even where they are no text; the drop refuses such a name as it refuses a
// local one.
std::string LocationName(std::string_view uri);

}  // namespace quarnel
