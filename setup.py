"""Builds multiscale._core with the project's CMake tree (see pyproject.toml)."""

import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """The version of project() in CMakeLists.txt, the one place it is written."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(multiscale VERSION ([0-9.]+)", f.read()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        native = os.environ.get("MULTISCALE_NATIVE", "OFF")
        subprocess.check_call([
            "cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
            "-DMULTISCALE_TESTS=OFF", "-DMULTISCALE_BENCH=OFF", "-DMULTISCALE_OCTAVE=OFF",
            "-DMULTISCALE_NATIVE=" + native, "-DPython_EXECUTABLE=" + sys.executable])
        subprocess.check_call(["cmake", "--build", build, "--target", "multiscale_python",
                               "-j", os.environ.get("MULTISCALE_JOBS", "4")])
        package = os.path.join(build, "python", "multiscale")
        destination = os.path.abspath(self.get_ext_fullpath(ext.name))
        os.makedirs(os.path.dirname(destination), exist_ok=True)
        core = [n for n in os.listdir(package) if n.startswith("_core")][0]
        shutil.copy2(os.path.join(package, core), destination)
        for data in ("orthonormal_filters.txt", "biorthogonal_filters.txt", "_version.py"):
            shutil.copy2(os.path.join(package, data), os.path.dirname(destination))


# setuptools' own work stays apart from the CMake tree's build/.
setup(version=project_version(), ext_modules=[Extension("multiscale._core", sources=[])],
      cmdclass={"build_ext": CMakeBuild},
      options={"build": {"build_base": "build-pip"}, "egg_info": {"egg_base": "build-pip"}})
