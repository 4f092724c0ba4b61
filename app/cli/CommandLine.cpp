/*
 * Runs a CLI11 parse, turning its exceptions into an exit status and printed text, and supplies a
 * digits-only check for number options.
 */
#include "app/cli/CommandLine.h"

#include <cctype>

namespace app {

std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    try {
        // CLI11 derives its help and version exceptions from ParseError, so they are caught first;
        // otherwise --help would end with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        err << cli.get_name() << ": " << error.what() << " (see --help)\n";
        return 2;
    }
    return std::nullopt;
}

CLI::Validator WholeNumber(long long minimum) {
    return CLI::Validator(
        [minimum](std::string& text) -> std::string {
            bool digits = !text.empty();
            for (const char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
            if (!digits) return "Value " + text + " is not a whole number";
            // Up to 18 digits fit a long long, so the length test comes first and stoll cannot
            // overflow and throw.
            if (text.size() > 18 || std::stoll(text) < minimum)
                return "Value " + text + " is out of range (at least " + std::to_string(minimum) + ")";
            return {};
        },
        "WHOLE NUMBER >= " + std::to_string(minimum));
}

}  // namespace app
