#pragma once

int Store();
