#!/usr/bin/env python3
"""What a linked program holds from others, read from its link.

    third-party.py LINK_RECORD BUILD_DIR TITLE TEXT JSON

LINK_RECORD is GNU ld's map (-Map) or wasm-ld's trace (--trace) of the link:
every archive member and object file it took. Each one is looked up in
dpkg's database; what no installed package owns and was built in BUILD_DIR
(or a temporary folder, as LTO's objects are), and what the link names by
a relative path (it runs in the build folder), is the program's own. The
rest is named by COMPONENTS below, and an input of a package no entry knows
stops the build: a component whose licence nobody looked at must not ship
unnamed.

TEXT gets, for a person: the components, their versions and licences, then
each one's licence as its Debian package states it (the paragraphs of its
machine-readable copyright file that cover the component's sources, or the
whole file, and the texts in /usr/share/common-licenses they refer to), in
UTF-8 with a BOM and Windows line ends, as the zips' other texts. JSON gets
the same list for the release's SBOM (scripts/release).
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field


@dataclass
class Component:
    name: str
    licence: str  # an SPDX expression
    package: str  # the Debian packages it comes in (a regular expression)
    inputs: str  # the archives and objects that are it (a regular expression)
    # Where its sources are in the package's copyright file ("*": the
    # package's default paragraph); empty: the whole file.
    paths: list = field(default_factory=list)
    # Texts of /usr/share/common-licenses the licence needs, for copyright
    # files that are not machine-readable (those name their own).
    common: list = field(default_factory=list)


# An input can be more than one component: Emscripten's libc.a is musl and
# Emscripten's own code.
COMPONENTS = [
    Component("MinGW-w64 runtime", "ZPL-2.1 AND LicenseRef-MinGW-w64-runtime-parts", r"mingw-w64-.*-dev",
              r"(?!libwinpthread|libpthread).*", ["*", "mingw-w64-crt/"]),
    Component("winpthreads", "MIT AND BSD-3-Clause", r"mingw-w64-.*-dev", r"lib(win)?pthread.*\.a",
              ["mingw-w64-libraries/winpthreads/"]),
    Component("libgcc", "GPL-3.0-or-later WITH GCC-exception-3.1", r"gcc-mingw-w64-.*",
              r"libgcc.*\.a|crt(begin|end)\.o", common=["GPL-3"]),
    Component("libstdc++", "GPL-3.0-or-later WITH GCC-exception-3.1", r"g\+\+-mingw-w64-.*",
              r"lib(stdc|sup)\+\+.*\.a", common=["GPL-3"]),
    Component("Emscripten runtime", "MIT OR NCSA", "emscripten",
              r"libc(-.*)?\.a|libstubs.*\.a|libdlmalloc.*\.a|libemmalloc.*\.a|libcompiler_rt.*\.a|crt.*\.o|"
              r"libnoexit.*\.a|libsockets.*\.a|libstandalonewasm.*\.a", ["*", "src/"]),
    Component("musl", "MIT", "emscripten", r"libc(-.*)?\.a", ["system/lib/libc/musl/"]),
    Component("libc++", "Apache-2.0 WITH LLVM-exception", "emscripten", r"libc\+\+(-.*)?\.a", ["system/lib/libcxx/"]),
    Component("libc++abi", "Apache-2.0 WITH LLVM-exception", "emscripten", r"libc\+\+abi.*\.a",
              ["system/lib/libcxxabi/"]),
    Component("compiler-rt", "Apache-2.0 WITH LLVM-exception", "emscripten", r"libcompiler_rt.*\.a",
              ["system/lib/compiler-rt/"]),
    Component("dlmalloc", "CC0-1.0", "emscripten", r"libdlmalloc.*\.a", ["system/lib/dlmalloc.c"]),
    Component("libunwind", "MIT OR NCSA", "emscripten", r"libunwind.*\.a", ["system/lib/libunwind/"]),
]


def linked_inputs(record):
    """The paths of the files the link took something from."""
    text = open(record, encoding="utf-8", errors="replace").read()
    paths = set()
    if "Archive member included" in text or "\nLOAD " in text:
        # GNU ld's map: the members it took out of archives, then the files
        # it loaded, of which the objects count (an archive LOADed may have
        # given nothing).
        members = text.split("Archive member included", 1)[-1].split("\nMemory Configuration", 1)[0]
        for line in members.splitlines():
            match = re.match(r"(\S.*?)\([^()]*\)", line)
            if match:
                paths.add(match.group(1))
        for line in text.splitlines():
            if line.startswith("LOAD ") and line.endswith(".o"):
                paths.add(line[5:])
    else:
        # lld's trace: an object or archive(member) a line.
        for line in text.splitlines():
            line = line.strip()
            match = re.match(r"(.*?)\([^()]*\)$", line)
            if match:
                paths.add(match.group(1))
            elif line.endswith(".o"):
                paths.add(line)
    return sorted(os.path.normpath(path) for path in paths)


def owners(paths):
    """{path: Debian package} for the paths an installed package owns."""
    found = {}
    if not paths:
        return found
    result = subprocess.run(["dpkg-query", "--search", *paths], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if line.startswith("diversion "):
            continue
        package, _, path = line.partition(": ")
        if path in paths:
            found[path] = package.split(",")[0].split(":")[0]
    return found


def package_field(package, name):
    return subprocess.run(["dpkg-query", "-W", "-f", "${%s}" % name, package],
                          capture_output=True, text=True, check=True).stdout.strip()


def paragraphs(text):
    return [p for p in re.split(r"\n[ \t]*\n", text.strip("\n")) if p.strip()]


def field_value(paragraph, name):
    match = re.search(r"^%s:(.*(?:\n[ \t].*)*)" % re.escape(name), paragraph, re.M | re.I)
    return match.group(1) if match else None


def licence_names(expression):
    return {word.lower() for word in re.split(r"[\s,()]+", expression) if word}


def copyright_text(package, component):
    """The component's licence as the package's copyright file gives it."""
    text = open(f"/usr/share/doc/{package}/copyright", encoding="utf-8").read()
    machine_readable = text.startswith("Format:") and "copyright-format" in text.split("\n", 1)[0]
    if not component.paths or not machine_readable:
        chosen = [text.strip("\n")]
        references = component.common
    else:
        chosen, names = [], set()
        standalone = {}
        for paragraph in paragraphs(text):
            files = field_value(paragraph, "Files")
            licence = field_value(paragraph, "License")
            if files is None:
                if licence is not None:
                    standalone.setdefault(licence.split("\n")[0].strip().lower(), paragraph)
                continue
            patterns = files.split()
            # Only the component's own paths; its tests are not linked.
            ours = [p for p in patterns
                    if any(p == path if path == "*" else p.startswith(path) for path in component.paths)
                    and not re.search(r"(^|/)tests?[^/]*/", p)]
            if ours:
                chosen.append(paragraph)
                names |= licence_names(licence.split("\n")[0]) if licence else set()
        chosen += [standalone[name] for name in sorted(names) if name in standalone]
        references = re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])", "\n\n".join(chosen))
    for name in dict.fromkeys(references):
        path = f"/usr/share/common-licenses/{name}"
        if os.path.isfile(path):
            chosen.append(f"{path}:\n\n" + open(path, encoding="utf-8").read().strip("\n"))
    return "\n\n".join(chosen)


def main():
    record, build_dir, title, text_out, json_out = sys.argv[1:6]
    build_dir = os.path.realpath(build_dir)
    temporary = {os.path.realpath(tempfile.gettempdir()), "/tmp"}
    paths = [path for path in linked_inputs(record) if os.path.isabs(path)]
    owned = owners(paths)
    errors = []
    found = {}  # (component name, package) -> input names
    for path in paths:
        package = owned.get(path)
        if package is None:
            real = os.path.realpath(path)
            if not any(real.startswith(folder + os.sep) for folder in [build_dir, *temporary]):
                errors.append(f"{path}: no installed package owns it, and it was not built here")
            continue
        name = os.path.basename(path)
        matches = [c for c in COMPONENTS if re.fullmatch(c.package, package) and re.fullmatch(c.inputs, name)]
        if not matches:
            errors.append(f"{path} (Debian package {package}): no component in {sys.argv[0]} names it")
        for component in matches:
            found.setdefault((component.name, package), []).append(name)
    if errors:
        sys.exit("third-party.py: what the program links is not all known:\n  " + "\n  ".join(errors))

    order = [c.name for c in COMPONENTS]
    components, texts = [], []
    for (name, package), inputs in sorted(found.items(), key=lambda item: (order.index(item[0][0]), item[0][1])):
        component = COMPONENTS[order.index(name)]
        texts.append(copyright_text(package, component))
        components.append({
            "name": name,
            "version": package_field(package, "Version"),
            "package": package,
            "architecture": package_field(package, "Architecture"),
            "licence": component.licence,
            "inputs": sorted(set(inputs)),
        })
        # An SPDX licence of the component's own is its text.
        references = re.findall(r"LicenseRef-[A-Za-z0-9.-]+", component.licence)
        if references:
            components[-1]["extracted"] = {reference: texts[-1] for reference in references}

    width = max(len(c["name"]) for c in components)
    lines = [
        f"{title}: software de terceros / third-party software",
        "",
        "Además del código propio de Brenvik Quilmera (LICENSE.txt), contiene estos",
        "componentes de otros autores, enlazados en él al compilarlo; sus licencias",
        "siguen, tal como las dan los paquetes de Debian de los que se tomaron.",
        "",
        "Besides Brenvik Quilmera's own code (LICENSE.txt), it holds these",
        "components by others, linked into it when it was built; their licences",
        "follow, as the Debian packages they were taken from state them.",
        "",
    ]
    lines += [f"  {c['name']:<{width}}  {c['licence']}" for c in components]
    shown = {}
    for c, text in zip(components, texts):
        component = COMPONENTS[order.index(c["name"])]
        heading = f"{c['name']}, from Debian's package {c['package']} {c['version']} ({', '.join(c['inputs'])})"
        lines += ["", "", "=" * 74, heading, "Licence: " + c["licence"], "=" * 74, ""]
        if text in shown:
            lines.append(f"The same copyright file as {shown[text]}'s, above.")
        else:
            shown[text] = c["name"]
            lines.append(f"/usr/share/doc/{c['package']}/copyright"
                         + (", the paragraphs for its sources:" if component.paths else ":"))
            lines += ["", text]
    with open(text_out, "w", encoding="utf-8-sig", newline="\r\n") as out:
        out.write("\n".join(line.rstrip() for line in "\n".join(lines).split("\n")) + "\n")
    with open(json_out, "w", encoding="utf-8") as out:
        json.dump(components, out, indent=2, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
