#pragma once

#include <string>

#include "shell/services.h"
#include "shell/settings.h"

namespace shell {

std::string packageAddress(const Settings& settings, int level);

/// The pack in a finished download. Not a byte is parsed unless the digest is the one configured for the
/// level. Throws stage::PackError.
stage::PackPtr openPackage(const PackageReader& reader, const Settings& settings, int level,
                           const Downloader::Result& download);

}  // namespace shell
