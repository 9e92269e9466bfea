#include "optionreader.h"

#include "usageerror.h"

namespace torvane::cli {

void readOptions(const std::vector<std::string> &args, std::vector<std::string> &words,
                 const std::function<void(const GivenOption &)> &take) {
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsDone || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsDone = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        GivenOption option;
        option.name = arg.substr(0, equals);
        option.inlineValue = equals != std::string::npos;
        option.value = [&]() -> std::string {
            if (equals != std::string::npos)
                return arg.substr(equals + 1);
            if (i + 1 >= args.size())
                usage(option.name + " needs a value");
            return args[++i];
        };
        take(option);
    }
}

} // namespace torvane::cli
